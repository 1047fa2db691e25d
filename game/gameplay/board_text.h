// The text form of a piece grid, for tests, tools and messages: five lines of five characters,
// '#' for a piece (or a goal cell) and '.' for an empty cell, each line ended by '\n'.
//
//   #.#.#
//   .....
//   #...#
//   .....
//   #####
#pragma once

#include <string>
#include <string_view>

#include "gameplay/form1_fields.h"

namespace game {

inline constexpr char kPieceChar = '#';
inline constexpr char kEmptyChar = '.';

// Any non-zero cell is a piece.
std::string GridText(const CellGrid& grid);

// Reads five rows of five '#' or '.' characters; rows are separated by any blanks or line breaks,
// so a grid can be written as one indented raw string. Throws std::invalid_argument on anything else.
CellGrid GridFromText(std::string_view text);

}  // namespace game
