/*
 * Converts between a cell grid and the 25-bit mask over rows and columns 1 to kBoardSize; any
 * non-zero cell sets its bit.
 */
#include "search/board_bits.h"

namespace search {

using game::kBoardSize;
namespace {

// Rows and columns count from 1, so cell (2, 3) is bit 5 x 1 + 2 = 7.
constexpr BoardBits CellBit(int row, int column) { return BoardBits{1} << (kBoardSize * (row - 1) + column - 1); }

}  // namespace

BoardBits BitsOf(const game::CellGrid& grid) {
  BoardBits bits = 0;
  for (int r = 1; r <= kBoardSize; ++r)
    for (int c = 1; c <= kBoardSize; ++c)
      if (grid(r, c) != game::kFalse) bits |= CellBit(r, c);
  return bits;
}

game::CellGrid GridOf(BoardBits bits) {
  game::CellGrid grid;
  for (int r = 1; r <= kBoardSize; ++r)
    for (int c = 1; c <= kBoardSize; ++c) grid(r, c) = (bits & CellBit(r, c)) != 0 ? game::kTrue : game::kFalse;
  return grid;
}

}  // namespace search
