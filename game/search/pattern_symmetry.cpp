#include "search/pattern_symmetry.h"

#include <algorithm>
#include <array>

namespace search {
namespace {

using game::kBoardSize;

constexpr int kRowValues = 1 << kBoardSize;

// For each image, for each row, for each content of that row: the bits that row's pieces land on.
using ImageTable = std::array<std::array<std::array<BoardBits, kRowValues>, kBoardSize>, kTurnsAndMirrors>;

constexpr ImageTable MakeImageTable() {
  // Where each cell goes: a transposition ((row, column) to (column, row)) and a flip (row r to
  // row 6 - r), taken in turn, walk through all eight turns and mirror images.
  std::array<int, kCellCount> to{};
  for (int cell = 0; cell < kCellCount; ++cell) to[cell] = cell;
  ImageTable table{};
  for (int image = 0; image < kTurnsAndMirrors; ++image) {
    for (int row = 0; row < kBoardSize; ++row)
      for (int value = 0; value < kRowValues; ++value)
        for (int column = 0; column < kBoardSize; ++column)
          if ((value >> column & 1) != 0) table[image][row][value] |= BoardBits{1} << to[kBoardSize * row + column];
    for (int& cell : to) {
      const int row = cell / kBoardSize;
      const int column = cell % kBoardSize;
      cell = image % 2 == 0 ? kBoardSize * column + row : kBoardSize * (kBoardSize - 1 - row) + column;
    }
  }
  return table;
}

constexpr ImageTable kImages = MakeImageTable();

}  // namespace

BoardBits TurnedOrMirrored(BoardBits pattern, int image) {
  constexpr BoardBits kRow = kRowValues - 1;
  const auto& rows = kImages[static_cast<std::size_t>(image)];
  BoardBits turned = 0;
  for (int row = 0; row < kBoardSize; ++row)
    turned |= rows[static_cast<std::size_t>(row)][pattern >> (kBoardSize * row) & kRow];
  return turned;
}

BoardBits CanonicalPattern(BoardBits pattern) {
  BoardBits least = pattern;
  ForEachImage(pattern, [&least](BoardBits image) { least = std::min(least, image); });
  return least;
}

}  // namespace search
