// The fewest pushes between two arrangements, without measuring the whole goal: a search outwards
// from each end, the smaller side a layer at a time, until they meet. Each side only goes about
// half the way, where the layers are still small, so this takes milliseconds where a search of
// every arrangement takes far longer; what a stage's figures need, the atlas or a whole search
// gives.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "search/board_bits.h"

namespace search {

// Nothing when the two hold different numbers of pieces, or when stopped.
std::optional<int> PushDistance(BoardBits from, BoardBits goal, const std::stop_token& stop = {});

// The selector positions of the fewest pushes that turn `from` into `goal`, in order, by the same
// search: empty when they are equal or hold different numbers of pieces, as ShortestPushes gives
// them (the way may be another of the same length); nothing when stopped.
std::optional<std::vector<std::int16_t>> MeetingPushes(BoardBits from, BoardBits goal,
                                                       const std::stop_token& stop = {});

}  // namespace search
