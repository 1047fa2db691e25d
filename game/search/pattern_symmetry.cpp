#include "search/pattern_symmetry.h"

#include <algorithm>

namespace search {
namespace {

using game::kBoardSize;

// Cell (row, column) goes to (column, row).
BoardBits Transposed(BoardBits pattern) {
  BoardBits image = 0;
  for (int r = 0; r < kBoardSize; ++r)
    for (int c = 0; c < kBoardSize; ++c)
      if ((pattern >> (kBoardSize * r + c) & 1) != 0) image |= BoardBits{1} << (kBoardSize * c + r);
  return image;
}

// Row r goes to row 6 - r.
BoardBits Flipped(BoardBits pattern) {
  constexpr BoardBits kRow = (BoardBits{1} << kBoardSize) - 1;
  BoardBits image = 0;
  for (int r = 0; r < kBoardSize; ++r)
    image |= (pattern >> (kBoardSize * r) & kRow) << (kBoardSize * (kBoardSize - 1 - r));
  return image;
}

// Every row pushed right once is the whole pattern moved one column; every column pushed down,
// one row.
BoardBits MovedRight(BoardBits pattern) {
  for (std::int16_t position = 0; position < kBoardSize; ++position) pattern = Pushed(pattern, position);
  return pattern;
}

BoardBits MovedDown(BoardBits pattern) {
  for (std::int16_t position = 15; position < game::kSelectorPositions; ++position) pattern = Pushed(pattern, position);
  return pattern;
}

}  // namespace

BoardBits CanonicalPattern(BoardBits pattern) {
  BoardBits least = pattern;
  // A transposition and a flip, taken in turn, walk through all eight turns and mirror images.
  BoardBits image = pattern;
  for (int i = 0; i < 8; ++i) {
    image = i % 2 == 0 ? Transposed(image) : Flipped(image);
    BoardBits moved = image;
    for (int down = 0; down < kBoardSize; ++down, moved = MovedDown(moved))
      for (int right = 0; right < kBoardSize; ++right, moved = MovedRight(moved)) least = std::min(least, moved);
  }
  return least;
}

}  // namespace search
