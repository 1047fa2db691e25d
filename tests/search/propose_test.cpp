// Proposing stages from an atlas: every class a filter asks for, on each side of its pieces, as a
// scan of every pattern finds them; the symmetries as the board's own cell moves give them; what
// fits between two stages; and a reproducible pick of a few.
#include "search/propose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "search/pattern_symmetry.h"
#include "search/stage_classes.h"

namespace search {
namespace {

constexpr int kAtlasPieces = 3;

// Made-up figures that differ from class to class: a worst of 1 to 4 and layers that shrink by a
// share the pattern picks, every arrangement counted once as an atlas wants.
std::vector<std::uint64_t> MadeUpLayers(BoardBits pattern) {
  const int worst = 1 + static_cast<int>(pattern % 4);
  std::uint64_t left = ArrangementCount(std::popcount(pattern)) - 1;
  std::vector<std::uint64_t> layers = {1};
  for (int d = 1; d <= worst; ++d) {
    const std::uint64_t layer = d == worst ? left : left / (2 + pattern % 3);
    layers.push_back(layer);
    left -= layer;
  }
  return layers;
}

const Atlas& MadeUpAtlas() {
  static const Atlas atlas = [] {
    std::vector<ClassFigures> classes;
    for (const BoardBits pattern : StageClasses(kAtlasPieces)) classes.push_back({pattern, MadeUpLayers(pattern)});
    return Atlas::Parse(AtlasBytes(kAtlasPieces, classes), "made up");
  }();
  return atlas;
}

// A cell's place under one of the square's eight turns and mirrors, then moved: by rows and
// columns, not by the tables the library uses. Transforms 1 to 3 turn, 4 to 7 mirror.
int Image(int cell, int transform, int right, int down) {
  constexpr int kLast = game::kBoardSize - 1;
  const int r = cell / game::kBoardSize;
  const int c = cell % game::kBoardSize;
  const std::array<std::pair<int, int>, 8> to = {{{r, c},
                                                  {c, kLast - r},
                                                  {kLast - r, kLast - c},
                                                  {kLast - c, r},
                                                  {r, kLast - c},
                                                  {kLast - r, c},
                                                  {c, r},
                                                  {kLast - c, kLast - r}}};
  const auto [row, column] = to[static_cast<std::size_t>(transform)];
  return game::kBoardSize * ((row + down) % game::kBoardSize) + (column + right) % game::kBoardSize;
}

unsigned BruteSymmetries(BoardBits pattern) {
  unsigned found = 0;
  for (int transform = 0; transform < 8; ++transform)
    for (int down = 0; down < game::kBoardSize; ++down)
      for (int right = 0; right < game::kBoardSize; ++right) {
        if (transform == 0 && right == 0 && down == 0) continue;
        BoardBits image = 0;
        for (int cell = 0; cell < kCellCount; ++cell)
          if ((pattern >> cell & 1) != 0) image |= BoardBits{1} << Image(cell, transform, right, down);
        if (image != pattern) continue;
        const SymmetryKind kind = transform == 0  ? SymmetryKind::kMove
                                  : transform < 4 ? SymmetryKind::kTurn
                                                  : SymmetryKind::kMirror;
        found |= 1u << static_cast<unsigned>(kind) | 1u << static_cast<unsigned>(SymmetryKind::kAny);
      }
  return found;
}

// Every pattern of the pieces asked for, each looked up by its class and judged on its own.
std::vector<Proposal> BruteForce(const ProposalFilter& filter) {
  std::map<BoardBits, Proposal> found;  // by the pattern proposed
  for (int pieces = 1; pieces < kCellCount; ++pieces) {
    if (!filter.pieces.Holds(pieces) || (pieces > kAtlasPieces && pieces < kCellCount - kAtlasPieces)) continue;
    const BoardBits last = ((BoardBits{1} << pieces) - 1) << (kCellCount - pieces);
    for (BoardBits pattern = (BoardBits{1} << pieces) - 1;; pattern = NextWithSameCount(pattern)) {
      const BoardBits key = ClassOf(pattern);
      const Difficulty figures = FiguresOf(MadeUpLayers(key));
      if (filter.worst.Holds(figures.worst) && filter.mean.Holds(figures.mean) && !filter.leaveOut.contains(key) &&
          (!filter.symmetry || Passes(*filter.symmetry, BruteSymmetries(pattern)))) {
        // Of more than twelve pieces: the canonical pattern of the class, swapped.
        const BoardBits shown = pieces <= kMostClassPieces ? key : ~key & kAllCells;
        found[shown] = {shown, pieces, figures.worst, figures.mean};
      }
      if (pattern == last) break;
    }
  }
  std::vector<Proposal> ordered;
  ordered.reserve(found.size());
  for (const auto& [pattern, proposal] : found) ordered.push_back(proposal);
  std::ranges::sort(ordered, {}, [](const Proposal& p) { return std::tie(p.worst, p.mean, p.pieces, p.pattern); });
  return ordered;
}

ProposalFilter With(const std::function<void(ProposalFilter&)>& set) {
  ProposalFilter filter;
  set(filter);
  return filter;
}

TEST(Propose, FindsWhatAScanOfEveryPatternFinds) {
  const BoardBits twoOf23 = kAllCells & ~BoardBits{0b11};
  const std::vector<std::pair<std::string, ProposalFilter>> cases = {
      {"anything", {}},
      {"two pieces", With([](ProposalFilter& f) {
         f.pieces = {2, 2};
       })},
      {"complements only", With([](ProposalFilter& f) {
         f.pieces = {22, 24};
       })},
      {"three and twenty-two", With([](ProposalFilter& f) {
         f.pieces = {3, 22};
       })},
      {"worst 2 to 3", With([](ProposalFilter& f) {
         f.worst = {2, 3};
       })},
      {"mean 1.5 to 2.5", With([](ProposalFilter& f) {
         f.mean = {1.5, 2.5};
       })},
      {"no symmetry", With([](ProposalFilter& f) {
         f.symmetry = SymmetryFilter{SymmetryKind::kAny, false};
       })},
      {"some symmetry", With([](ProposalFilter& f) {
         f.symmetry = SymmetryFilter{SymmetryKind::kAny, true};
       })},
      {"a mirror", With([](ProposalFilter& f) {
         f.symmetry = SymmetryFilter{SymmetryKind::kMirror, true};
       })},
      {"no mirror", With([](ProposalFilter& f) {
         f.symmetry = SymmetryFilter{SymmetryKind::kMirror, false};
       })},
      {"a turn", With([](ProposalFilter& f) {
         f.symmetry = SymmetryFilter{SymmetryKind::kTurn, true};
       })},
      {"no turn", With([](ProposalFilter& f) {
         f.symmetry = SymmetryFilter{SymmetryKind::kTurn, false};
       })},
      {"left out, by a complement", With([&](ProposalFilter& f) {
         f.pieces = {2, 23};
         f.leaveOut = ClassesOf(std::array{twoOf23, BoardBits{0}});
       })},
      {"everything at once", With([](ProposalFilter& f) {
         f.pieces = {3, 24};
         f.worst = {1, 3};
         f.mean = {1, 3};
         f.symmetry = SymmetryFilter{SymmetryKind::kTurn, false};
       })},
  };
  const std::size_t all = BruteForce({}).size();
  for (const auto& [name, filter] : cases) {
    const std::vector<Proposal> expected = BruteForce(filter);
    EXPECT_FALSE(expected.empty()) << name;
    if (name != "anything") {
      EXPECT_LT(expected.size(), all) << name;
    }
    EXPECT_EQ(Propose(MadeUpAtlas(), filter), expected) << name;
  }
  // Both sides of every class: 25 classes of 1 to 3 pieces.
  EXPECT_EQ(all, 2 * StageClasses(kAtlasPieces).size());
}

// Moves round the board need five pieces or more, so the atlas above holds none of them.
TEST(Propose, SymmetriesAreThoseOfTheBoardsCellMoves) {
  for (const BoardBits pattern : StageClasses(5)) {
    ASSERT_EQ(SymmetriesOf(pattern), BruteSymmetries(pattern)) << pattern;
    ASSERT_EQ(SymmetriesOf(~pattern & kAllCells), SymmetriesOf(pattern)) << pattern;
  }
  EXPECT_EQ(SymmetriesOf(0b11111), 0b1111u);  // a full row: every kind
}

TEST(Propose, FitsBetweenTheStagesBeforeAndAfter) {
  const CurvePoint easy{8, 5.5};
  const CurvePoint hard{12, 7.25};
  struct Case {
    std::optional<CurvePoint> before, after;
    Range<int> worst;
    Range<double> mean;
  };
  for (const auto& [before, after, worst, mean] : std::vector<Case>{
           {easy, hard, {8, 12}, {5.5, 7.25}},
           {hard, easy, {8, 12}, {5.5, 7.25}},  // a set that grows easier there
           {easy, easy, {8, 8}, {5.5, 5.5}},
           {std::nullopt, hard, {kAnyWorst.low, 12}, {kAnyMean.low, 7.25}},  // the first place
           {easy, std::nullopt, {8, kAnyWorst.high}, {5.5, kAnyMean.high}},  // the last place
           {std::nullopt, std::nullopt, kAnyWorst, kAnyMean},
       }) {
    const FitRanges fits = FitsBetween(before, after);
    EXPECT_EQ(fits.worst, worst);
    EXPECT_EQ(fits.mean, mean);
  }
}

TEST(Propose, PicksAFewAlikeForTheSameSeed) {
  std::vector<Proposal> all;
  all.reserve(10);
  for (int i = 0; i < 10; ++i) all.push_back({static_cast<BoardBits>(i + 1), 1, i, 0});
  const auto pick = [&](std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> worsts;
    for (const Proposal& p : PickSome(all, count, random)) worsts.push_back(p.worst);
    return worsts;
  };
  // The same on every system: the generator's numbers are standard, and so is how they are used.
  EXPECT_EQ(pick(3, 7), pick(3, 7));
  EXPECT_EQ(pick(3, 7), (std::vector<int>{2, 3, 8}));
  EXPECT_NE(pick(3, 7), pick(3, 8));
  EXPECT_EQ(pick(10, 1), pick(20, 2));  // all of them, in order
  EXPECT_TRUE(pick(0, 1).empty());
  // Each as likely as any other.
  std::array<int, 10> times{};
  for (unsigned seed = 0; seed < 2000; ++seed)
    for (const int worst : pick(2, seed)) ++times[static_cast<std::size_t>(worst)];
  for (const int n : times) EXPECT_NEAR(n, 400, 80);
}

}  // namespace
}  // namespace search
