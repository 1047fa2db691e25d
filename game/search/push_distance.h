// The fewest pushes between two arrangements, without measuring the whole goal: a search outwards
// from each end, the smaller side a layer at a time, until they meet. Each side only goes about
// half the way, where the layers are still small, so this takes milliseconds where a search of
// every arrangement takes far longer; what a stage's figures need, the atlas or a whole search
// gives.
#pragma once

#include <optional>

#include "search/board_bits.h"

namespace search {

// Nothing when the two hold different numbers of pieces.
std::optional<int> PushDistance(BoardBits from, BoardBits goal);

}  // namespace search
