#include "search/stage_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <vector>

namespace search {
namespace {

constexpr int kSide = game::kBoardSize;

// One element of the group, written out on cell coordinates apart from the library: a turn by
// quarters (after a mirror, perhaps), a move, and perhaps pieces swapped with empty cells.
struct Element {
  int quarters = 0;
  bool mirrored = false;
  int right = 0;
  int down = 0;
  bool swapped = false;

  int CellImage(int cell) const {
    int row = cell / kSide;
    int column = cell % kSide;
    if (mirrored) column = kSide - 1 - column;
    for (int q = 0; q < quarters; ++q) {
      const int turned = column;
      column = kSide - 1 - row;
      row = turned;
    }
    return kSide * ((row + down) % kSide) + (column + right) % kSide;
  }
  BoardBits Image(BoardBits pattern) const {
    BoardBits image = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
      if ((pattern >> cell & 1) != 0) image |= BoardBits{1} << CellImage(cell);
    return swapped ? ~image & kAllCells : image;
  }
};

std::vector<Element> Group() {
  std::vector<Element> group;
  for (int quarters = 0; quarters < 4; ++quarters)
    for (const bool mirrored : {false, true})
      for (int right = 0; right < kSide; ++right)
        for (int down = 0; down < kSide; ++down)
          for (const bool swapped : {false, true}) group.push_back({quarters, mirrored, right, down, swapped});
  return group;
}

// How many patterns of each number of pieces the element leaves as they are, from the lengths of
// its cycles over the cells: a cycle's cells all hold pieces or none do; with pieces swapped, they
// alternate, which only a cycle of even length allows.
std::array<std::uint64_t, kCellCount + 1> FixedPatterns(const Element& element) {
  std::array<std::uint64_t, kCellCount + 1> fixed{};
  fixed[0] = 1;
  std::array<bool, kCellCount> visited{};
  for (int start = 0; start < kCellCount; ++start) {
    int length = 0;
    for (int cell = start; !visited[cell]; cell = element.CellImage(cell), ++length) visited[cell] = true;
    if (length == 0) continue;
    std::array<std::uint64_t, kCellCount + 1> product{};
    for (int pieces = 0; pieces <= kCellCount; ++pieces) {
      if (fixed[pieces] == 0) continue;
      if (!element.swapped) {
        product[pieces] += fixed[pieces];
        product[pieces + length] += fixed[pieces];
      } else if (length % 2 == 0) {
        product[pieces + length / 2] += 2 * fixed[pieces];
      }
    }
    fixed = product;
  }
  return fixed;
}

TEST(StageClasses, AsManyAsBurnsidesLemmaCountsForEachNumberOfPieces) {
  const std::vector<Element> group = Group();
  ASSERT_EQ(group.size(), 400u);
  std::array<std::uint64_t, kCellCount + 1> fixedSum{};
  for (const Element& element : group) {
    const auto fixed = FixedPatterns(element);
    for (int pieces = 0; pieces <= kCellCount; ++pieces) fixedSum[pieces] += fixed[pieces];
  }
  std::array<std::uint64_t, kCellCount + 1> enumerated{};
  const std::vector<BoardBits> classes = StageClasses();
  for (const BoardBits pattern : classes) ++enumerated[std::popcount(pattern)];
  std::uint64_t total = 0;
  for (int pieces = 1; pieces <= kMostClassPieces; ++pieces) {
    // A class holds the patterns of `pieces` and of 25 - pieces pieces.
    const std::uint64_t orbits = fixedSum[pieces] + fixedSum[kCellCount - pieces];
    ASSERT_EQ(orbits % group.size(), 0u) << pieces;
    EXPECT_EQ(enumerated[pieces], orbits / group.size()) << pieces << " pieces";
    EXPECT_EQ(kClassesOfPieces[pieces], orbits / group.size()) << pieces << " pieces";
    total += orbits / group.size();
  }
  EXPECT_EQ(classes.size(), total);
  EXPECT_TRUE(std::ranges::is_sorted(classes));
  EXPECT_EQ(std::ranges::adjacent_find(classes), classes.end());
  for (const BoardBits pattern : classes) ASSERT_EQ(ClassOf(pattern), pattern);
}

TEST(StageClasses, AFewPiecesListOnlyTheirOwnClasses) {
  // One piece: one class; two pieces: a row or column apart by 1 or 2, or diagonally by (1, 1),
  // (1, 2) or (2, 2).
  EXPECT_EQ(StageClasses(1), std::vector<BoardBits>{1});
  EXPECT_EQ(StageClasses(2).size(), 1u + 5u);
  EXPECT_TRUE(StageClasses(0).empty());
  const std::vector<BoardBits> all = StageClasses();
  const std::vector<BoardBits> few = StageClasses(3);
  for (const BoardBits pattern : few) EXPECT_LE(std::popcount(pattern), 3);
  EXPECT_EQ(static_cast<std::size_t>(std::ranges::count_if(all, [](BoardBits p) { return std::popcount(p) <= 3; })),
            few.size());
}

TEST(ClassOf, IsTheSameForEveryImageOfAPattern) {
  const std::vector<Element> group = Group();
  std::mt19937 random(7);
  for (int pieces : {1, 2, 5, 9, 12, 13, 16, 20, 24}) {
    std::vector<int> cells(kCellCount);
    for (int cell = 0; cell < kCellCount; ++cell) cells[cell] = cell;
    std::ranges::shuffle(cells, random);
    BoardBits pattern = 0;
    for (int i = 0; i < pieces; ++i) pattern |= BoardBits{1} << cells[i];
    const BoardBits own = ClassOf(pattern);
    EXPECT_EQ(std::popcount(own), std::min(pieces, kCellCount - pieces));
    for (const Element& element : group) ASSERT_EQ(ClassOf(element.Image(pattern)), own) << pattern;
  }
  EXPECT_EQ(ClassOf(0), 0u);
  EXPECT_EQ(ClassOf(kAllCells), 0u);
}

}  // namespace
}  // namespace search
