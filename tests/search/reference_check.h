// Checks the bitmap search against the reference search on a list of goals, with every kernel this
// processor runs: the same layers, worst, mean and distances (of a scramble, of the goal itself and
// of an arrangement of other pieces), and a fewest-push clear of the scramble, as long as the
// reference's distance, that brings the scramble to the goal.
#pragma once

#include <span>

#include "search/board_bits.h"

namespace search {

// A scramble of the goal: a few pushes that do not undo one another.
BoardBits Scrambled(BoardBits goal);

// With `everyLayer`, each kernel computes every layer, even the small ones.
void ExpectEveryKernelAsTheReference(std::span<const BoardBits> goals, bool everyLayer);

}  // namespace search
