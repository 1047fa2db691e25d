// When two patterns are the same puzzle: a pattern turned by quarters, mirrored or moved around
// the board is the same figure to a player, and since lines wrap around, a moved pattern even
// needs the same pushes.
#pragma once

#include "search/board_bits.h"

namespace search {

// The least of the pattern's images under turns, mirrors and moves; the same for all of them.
BoardBits CanonicalPattern(BoardBits pattern);

inline bool SamePuzzle(BoardBits a, BoardBits b) { return CanonicalPattern(a) == CanonicalPattern(b); }

}  // namespace search
