// When two patterns are the same puzzle: a pattern turned by quarters, mirrored or moved around
// the board is the same figure to a player, and since lines wrap around, a moved pattern even
// needs the same pushes.
#pragma once

#include "gameplay/board_bits.h"

namespace checker {

// The least of the pattern's images under turns, mirrors and moves; the same for all of them.
game::BoardBits CanonicalPattern(game::BoardBits pattern);

inline bool SamePuzzle(game::BoardBits a, game::BoardBits b) { return CanonicalPattern(a) == CanonicalPattern(b); }

}  // namespace checker
