/*
 * Writes a grid as five '#'/'.' lines, and reads such text back while checking its shape.
 */
#include "gameplay/board_text.h"

#include <stdexcept>

namespace game {

std::string GridText(const CellGrid& grid) {
  std::string text;
  // Five cells plus a newline per row makes 30 characters.
  text.reserve(std::size_t{kBoardSize} * (kBoardSize + 1));
  for (int r = 1; r <= kBoardSize; ++r) {
    for (int c = 1; c <= kBoardSize; ++c) text += grid(r, c) != kFalse ? kPieceChar : kEmptyChar;
    text += '\n';
  }
  return text;
}

CellGrid GridFromText(std::string_view text) {
  const auto notABoard = [text] { return std::invalid_argument("not a 5 x 5 board: \"" + std::string(text) + "\""); };
  CellGrid grid;
  int row = 0;
  int column = 0;  // cells read of the current row
  for (const char ch : text) {
    const bool blank = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
    if (blank) {
      // A blank is allowed only after zero or five cells of a row, so runs of blanks pass but a
      // short row such as "##." throws.
      if (column != 0 && column != kBoardSize) throw notABoard();
      column = 0;
      continue;
    }
    if (column == 0) ++row;
    // A sixth row, a sixth cell, or any other character throws.
    if ((ch != kPieceChar && ch != kEmptyChar) || row > kBoardSize || column == kBoardSize) throw notABoard();
    grid(row, ++column) = ch == kPieceChar ? kTrue : kFalse;
  }
  // A missing final newline passes, because column is then 5.
  if (row != kBoardSize || (column != 0 && column != kBoardSize)) throw notABoard();
  return grid;
}

}  // namespace game
