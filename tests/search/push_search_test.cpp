/*
 * Tests the push search against a plain breadth-first search over a map and checks
 * ArrangementCount as 25 choose n. It also tests MeasureDifficulty's figures on one piece, one
 * hole and none, its progress reports and stopping, and ShortestPushes replayed through the game's
 * own slide commits. ReferenceSearch is walked layer by layer, each layer one push further from
 * the goal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <queue>
#include <random>
#include <stop_token>
#include <vector>

#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "gameplay/slide.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "search/reference_search.h"

namespace search {
namespace {

using game::GridFromText;
using game::GridText;

// Reads a board written as five rows of five into its bitmap.
BoardBits Bits(const char* text) { return BitsOf(GridFromText(text)); }

// The number of arrangements at each distance from the goal, by a plain search over a map.
std::vector<std::uint64_t> PlainLayerSizes(BoardBits goal) {
  // Breadth-first: an arrangement's distance is set when it is first reached, which is its fewest
  // pushes, since the queue takes boards in order of distance.
  std::map<BoardBits, int> distance{{goal, 0}};
  std::queue<BoardBits> open;
  open.push(goal);
  std::vector<std::uint64_t> sizes{1};
  while (!open.empty()) {
    const BoardBits board = open.front();
    open.pop();
    for (std::int16_t p = 0; p < game::kSelectorPositions; ++p) {
      // emplace leaves an arrangement already in the map as it is, so `added` is false for one
      // reached before; distance[board] never inserts, as every queued board went into the map
      // first.
      const auto [at, added] = distance.emplace(Pushed(board, p), distance[board] + 1);
      if (!added) continue;
      open.push(at->first);
      // Distances come in order, so a new one is at most one past the last layer and one push_back
      // is enough.
      if (sizes.size() <= static_cast<std::size_t>(at->second)) sizes.push_back(0);
      ++sizes[static_cast<std::size_t>(at->second)];
    }
  }
  return sizes;
}

// Checks on the way that Distance counts the layers already taken, 0 for the goal's own layer.
std::vector<std::uint64_t> LayerSizes(BoardBits goal) {
  ReferenceSearch search(goal);
  std::vector<std::uint64_t> sizes;
  do {
    EXPECT_EQ(search.Distance(), static_cast<int>(sizes.size()));
    sizes.push_back(search.Layer().size());
  } while (search.NextLayer());
  return sizes;
}

TEST(ArrangementCount, IsTwentyFiveChoosePieces) {
  EXPECT_EQ(ArrangementCount(0), 1u);
  EXPECT_EQ(ArrangementCount(1), 25u);
  // 25 * 24 * 23 / 6 = 2300; 12 and 13 pieces give the same count, and more pieces than cells give
  // none.
  EXPECT_EQ(ArrangementCount(3), 2300u);
  EXPECT_EQ(ArrangementCount(12), 5200300u);
  EXPECT_EQ(ArrangementCount(13), 5200300u);
  EXPECT_EQ(ArrangementCount(25), 1u);
  EXPECT_EQ(ArrangementCount(26), 0u);
}

TEST(PushSearch, FindsTheSameLayersAsAPlainSearch) {
  // Sizes where the search works outwards only, and where it turns inwards for the large layers.
  for (const char* goal : {"..... ..... .###. ..... .....", "..... ..#.. .###. ..... .....",
                           "#...# ..... ..#.. ..... #...#", "##... ##... ..... ...#. ...#."}) {
    // Three ways to the same sizes: the plain search, ReferenceSearch's layers and the layerSizes
    // MeasureDifficulty reports.
    const std::vector<std::uint64_t> plain = PlainLayerSizes(Bits(goal));
    EXPECT_EQ(LayerSizes(Bits(goal)), plain) << goal;
    EXPECT_EQ(MeasureDifficulty(Bits(goal), 0).layerSizes, plain) << goal;
  }
}

TEST(PushSearch, ReachesEveryArrangementOfTheLargestStages) {
  const BoardBits chequer = Bits("#.#.# .#.#. #.#.# .#.#. #.#.#");
  std::uint64_t reached = 0;
  for (const std::uint64_t size : LayerSizes(chequer)) reached += size;
  // Thirteen pieces have the most arrangements, 5200300, and the chequer's layers reach every one.
  EXPECT_EQ(reached, ArrangementCount(13));

  ReferenceSearch search(chequer);
  const BoardBits topRows = Bits("##### ##### ###.. ..... .....");
  EXPECT_TRUE(search.Reached(chequer));
  EXPECT_FALSE(search.Reached(topRows));
  // Runs every layer; after it Reached holds for any arrangement of thirteen pieces, and NextLayer
  // stays false.
  while (search.NextLayer()) {
  }
  EXPECT_TRUE(search.Reached(topRows));
  EXPECT_FALSE(search.Reached(~chequer & kAllCells));  // twelve pieces are no arrangement of thirteen
  EXPECT_FALSE(search.NextLayer());
}

TEST(MeasureDifficulty, OnePieceIsAtMostTwoRowsAndTwoColumnsAway) {
  const BoardBits centre = Bits("..... ..... ..#.. ..... .....");
  const Difficulty one = MeasureDifficulty(centre, Bits("#.... ..... ..... ..... ....."));
  EXPECT_EQ(one.arrangements, 25u);
  EXPECT_EQ(one.worst, 4);
  // Each way, 0, 1, 1, 2 or 2 pushes: a mean of 1.2 for each.
  EXPECT_DOUBLE_EQ(one.mean, 2.4);
  // The corner is two rows and two columns from the centre: 2 + 2 pushes.
  EXPECT_EQ(one.from, 4);
  // 0, 1, 1, 2 or 2 rows away and as many columns.
  EXPECT_EQ(one.layerSizes, (std::vector<std::uint64_t>{1, 4, 8, 8, 4}));
  EXPECT_EQ(MeasureDifficulty(centre, centre).from, 0);
  // Two pieces against one: no distance at all.
  EXPECT_EQ(MeasureDifficulty(centre, 0b11).from, std::nullopt);

  // Pushing the pieces of a board pushes its holes too: one hole is as far as one piece.
  const Difficulty hole = MeasureDifficulty(~centre & kAllCells, ~1u & kAllCells);
  EXPECT_EQ(hole.worst, one.worst);
  EXPECT_DOUBLE_EQ(hole.mean, one.mean);
  EXPECT_EQ(hole.from, one.from);

  // An empty board is its own only arrangement, with no pushes to make.
  const Difficulty none = MeasureDifficulty(0, 0);
  EXPECT_EQ(none.arrangements, 1u);
  EXPECT_EQ(none.worst, 0);
  EXPECT_EQ(none.from, 0);
  EXPECT_EQ(none.layerSizes, std::vector<std::uint64_t>{1});
}

// Following the search must change none of its figures, and the reports must never fall and must
// end at the total.
TEST(FollowedSearch, ReportsProgressUpToTheTotalAndMeasuresAsThePlainSearch) {
  const BoardBits chequer = Bits("#.#.# .#.#. #.#.# .#.#. #.#.#");
  std::vector<std::uint64_t> reached;
  const std::optional<Difficulty> followed =
      MeasureDifficulty(chequer, 0b1111111111111, Follow{{}, [&](std::uint64_t count, std::uint64_t total) {
                                                           EXPECT_EQ(total, ArrangementCount(13));
                                                           reached.push_back(count);
                                                         }});
  ASSERT_TRUE(followed);
  const Difficulty plain = MeasureDifficulty(chequer, 0b1111111111111);
  EXPECT_EQ(followed->arrangements, plain.arrangements);
  EXPECT_EQ(followed->worst, plain.worst);
  EXPECT_EQ(followed->mean, plain.mean);
  EXPECT_EQ(followed->from, plain.from);
  EXPECT_EQ(followed->layerSizes, plain.layerSizes);
  // The layers together hold every arrangement counted.
  std::uint64_t sum = 0;
  for (const std::uint64_t size : plain.layerSizes) sum += size;
  EXPECT_EQ(sum, plain.arrangements);

  ASSERT_FALSE(reached.empty());
  EXPECT_TRUE(std::ranges::is_sorted(reached));
  EXPECT_EQ(reached.back(), ArrangementCount(13));
}

TEST(FollowedSearch, AStoppedSearchReturnsNothing) {
  const BoardBits chequer = Bits("#.#.# .#.#. #.#.# .#.#. #.#.#");
  std::stop_source stopped;
  stopped.request_stop();
  // A stop asked before the call gives nothing, from MeasureDifficulty and from ShortestPushes
  // alike.
  EXPECT_FALSE(MeasureDifficulty(chequer, chequer, {stopped.get_token(), {}}));
  EXPECT_FALSE(ShortestPushes(0b1111111111111, chequer, {stopped.get_token(), {}}));

  // Stopped from the first progress report, which comes long before the search of 13 pieces
  // ends: no report follows, since the search stops at its next look, between layers or within
  // one.
  std::stop_source stop;
  int reports = 0;
  const auto stopAtOnce = [&](std::uint64_t, std::uint64_t) {
    ++reports;
    stop.request_stop();
  };
  EXPECT_FALSE(MeasureDifficulty(chequer, chequer, {stop.get_token(), stopAtOnce}));
  // Only the report that asked to stop.
  EXPECT_EQ(reports, 1);
}

// The pushes are replayed on the game's board through AdvanceSlide at the commit step, so the
// search and the game must agree on what a push does.
TEST(ShortestPushes, AreAsManyAsTheDistanceAndClearTheBoardThroughTheGamesCommits) {
  std::mt19937 random(7);
  std::uniform_int_distribution<BoardBits> anyBoard(0, kAllCells);
  for (int i = 0; i < 12; ++i) {
    BoardBits goal = anyBoard(random);
    while (std::popcount(goal) > 6) goal &= goal - 1;  // small stages keep the test quick
    // The goal after three pushes, the last one chosen by i, so it keeps the goal's piece count.
    const BoardBits from = Pushed(Pushed(Pushed(goal, 3), 17), static_cast<std::int16_t>(i));

    const std::vector<std::int16_t> pushes = ShortestPushes(from, goal);
    EXPECT_EQ(static_cast<int>(pushes.size()), MeasureDifficulty(goal, from).from);
    game::Form1Fields f;
    game::ResetBoard(f);
    f.GoalCells = GridOf(goal);
    f.BoardCells = GridOf(from);
    for (const std::int16_t position : pushes) {
      // Setting the line and the commit step, then advancing, applies one push as the game does.
      f.SlideLine = position;
      f.SlideStep = game::kCommitStep;
      game::AdvanceSlide(f);
    }
    EXPECT_EQ(game::CheckSolved(f), game::kTrue) << GridText(GridOf(goal)) << "from\n" << GridText(GridOf(from));
  }
  // Already at the goal: no pushes; and none between boards of one and two pieces.
  EXPECT_TRUE(ShortestPushes(0b101, 0b101).empty());
  EXPECT_TRUE(ShortestPushes(0b1, 0b11).empty());
}

}  // namespace
}  // namespace search
