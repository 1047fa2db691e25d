/*
 * Packs a grid into one bit per cell and back: cell (r, c) is bit 5(r - 1) + c - 1, so (5, 5) is
 * bit 24. Unpacking gives only -1 or 0.
 */
#include "gameplay/board_bits.h"

namespace game {
namespace {

constexpr BoardBits CellBit(int row, int column) { return BoardBits{1} << (kBoardSize * (row - 1) + column - 1); }

}  // namespace

BoardBits BitsOf(const CellGrid& grid) {
  BoardBits bits = 0;
  for (int r = 1; r <= kBoardSize; ++r)
    for (int c = 1; c <= kBoardSize; ++c)
      if (grid(r, c) != kFalse) bits |= CellBit(r, c);
  return bits;
}

CellGrid GridOf(BoardBits bits) {
  CellGrid grid;
  for (int r = 1; r <= kBoardSize; ++r)
    for (int c = 1; c <= kBoardSize; ++c) grid(r, c) = (bits & CellBit(r, c)) != 0 ? kTrue : kFalse;
  return grid;
}

}  // namespace game
