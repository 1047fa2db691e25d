// An arrangement of pieces as a 25-bit mask, and the twenty pushes as bit operations on it: the
// form in which searches hold millions of arrangements. Bit 5 x (row - 1) + (column - 1) is the
// cell (row, column), so row 1 is the lowest five bits.
#pragma once

#include <bit>
#include <cstdint>

#include "gameplay/form1_fields.h"
#include "gameplay/push_lanes.h"

namespace search {

using BoardBits = std::uint32_t;

constexpr int kCellCount = game::kBoardSize * game::kBoardSize;
constexpr BoardBits kAllCells = (BoardBits{1} << kCellCount) - 1;

// Any non-zero cell is a piece.
BoardBits BitsOf(const game::CellGrid& grid);
// -1 for a piece, 0 for an empty cell.
game::CellGrid GridOf(BoardBits bits);

// The next larger mask with as many pieces: from the lowest, every arrangement of a number of
// pieces in increasing order. The mask must not be empty.
constexpr BoardBits NextWithSameCount(BoardBits mask) {
  const BoardBits filled = mask | (mask - 1);
  return (filled + 1) | (((filled + 1) & ~filled) - 1) >> (std::countr_zero(mask) + 1);
}

// The arrangement after the push from a selector position (0 to 19), as the move commit shifts the
// line. Inline, so that a search that names the positions as constants gets a few bit operations.
constexpr BoardBits Pushed(BoardBits board, std::int16_t position) {
  using game::kBoardSize;
  using game::Push;
  constexpr BoardBits kRow = (BoardBits{1} << kBoardSize) - 1;  // row 1
  constexpr BoardBits kColumn = 0x108421;                       // column 1: one bit in each row
  const int line = game::LineOf(position) - 1;
  switch (game::PushOf(position)) {
    case Push::RowRight:
    case Push::RowLeft: {
      const int shift = kBoardSize * line;
      const BoardBits row = board >> shift & kRow;
      const BoardBits moved = game::PushOf(position) == Push::RowRight ? (row << 1 | row >> (kBoardSize - 1)) & kRow
                                                                       : row >> 1 | (row & 1) << (kBoardSize - 1);
      return (board & ~(kRow << shift)) | moved << shift;
    }
    case Push::ColumnUp:
    case Push::ColumnDown: {
      const BoardBits mask = kColumn << line;
      const BoardBits column = board & mask;
      constexpr int kLastRow = kBoardSize * (kBoardSize - 1);
      const BoardBits moved = game::PushOf(position) == Push::ColumnUp
                                  ? column >> kBoardSize | (column & (BoardBits{1} << line)) << kLastRow
                                  : ((column << kBoardSize) & mask) | column >> kLastRow;
      return (board & ~mask) | moved;
    }
  }
  return board;
}

}  // namespace search
