#include "search/stage_classes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "search/pattern_symmetry.h"

namespace search {

BoardBits ClassOf(BoardBits pattern) {
  pattern &= kAllCells;
  // 25 cells: one side always has fewer pieces than the other.
  return CanonicalPattern(std::popcount(pattern) <= kMostClassPieces ? pattern : ~pattern & kAllCells);
}

std::vector<BoardBits> StageClasses(int mostPieces) {
  mostPieces = std::clamp(mostPieces, 0, kMostClassPieces);
  // Patterns in increasing order: the first not yet seen as an image of an earlier one is the
  // least of its class. One bit for every 25-bit mask.
  std::vector<std::uint64_t> seen((std::size_t{1} << kCellCount) / 64);
  const auto mark = [&seen](BoardBits image) { seen[image / 64] |= std::uint64_t{1} << (image % 64); };
  std::vector<BoardBits> classes;
  for (int pieces = 1; pieces <= mostPieces; ++pieces) {
    const BoardBits last = ((BoardBits{1} << pieces) - 1) << (kCellCount - pieces);
    for (BoardBits pattern = (BoardBits{1} << pieces) - 1;; pattern = NextWithSameCount(pattern)) {
      if ((seen[pattern / 64] >> (pattern % 64) & 1) == 0) {
        classes.push_back(pattern);
        ForEachImage(pattern, mark);
      }
      if (pattern == last) break;
    }
  }
  std::ranges::sort(classes);
  return classes;
}

}  // namespace search
