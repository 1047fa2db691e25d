// When two patterns are the same puzzle: a pattern turned by quarters, mirrored or moved around
// the board is the same figure to a player, and since lines wrap around, a moved pattern even
// needs the same pushes. Each image is a few table lookups and shifts, so that a scan over every
// pattern of the board can afford all of them.
#pragma once

#include "search/board_bits.h"

namespace search {

// The eight turns by quarters and mirror images of the square; image 0 is the pattern itself.
constexpr int kTurnsAndMirrors = 8;

BoardBits TurnedOrMirrored(BoardBits pattern, int image);

// The pattern moved `right` columns and `down` rows (0 to 4 each), wrapping around the edges:
// column 5 moves to column 1, row 5 to row 1.
constexpr BoardBits Moved(BoardBits pattern, int right, int down) {
  constexpr BoardBits kColumn = 0x108421;  // column 1: one bit in each row
  const BoardBits wrapped = kColumn * ((BoardBits{1} << right) - 1);
  pattern = ((pattern << right) & kAllCells & ~wrapped) | ((pattern >> (game::kBoardSize - right)) & wrapped);
  const int shift = game::kBoardSize * down;
  return shift == 0 ? pattern : ((pattern << shift) | (pattern >> (kCellCount - shift))) & kAllCells;
}

// Calls visit with each of the pattern's images under turns, mirrors and moves: 200 of them, the
// pattern itself among them, alike images repeated.
template <class Visit>
void ForEachImage(BoardBits pattern, Visit&& visit) {
  for (int image = 0; image < kTurnsAndMirrors; ++image) {
    const BoardBits turned = TurnedOrMirrored(pattern, image);
    for (int down = 0; down < game::kBoardSize; ++down)
      for (int right = 0; right < game::kBoardSize; ++right) visit(Moved(turned, right, down));
  }
}

// The least of the pattern's images under turns, mirrors and moves; the same for all of them.
BoardBits CanonicalPattern(BoardBits pattern);

inline bool SamePuzzle(BoardBits a, BoardBits b) { return CanonicalPattern(a) == CanonicalPattern(b); }

}  // namespace search
