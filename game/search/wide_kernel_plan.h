// What the wide kernels share: which pushes keep the lanes of a block in place, and the valid
// positions of a block's words.
#pragma once

#include <array>
#include <bit>
#include <cstddef>

#include "search/bitmap_layout.h"

namespace search::bitmap {

// Whether a push leaves every lane's word in its lane, so that a block's sources are blocks.
inline constexpr bool KeepsLanes(std::size_t push) {
  const PushPlan& plan = kLayout.pushes[push];
  for (std::uint32_t lane = 0; lane < kLanes; ++lane)
    if (kBaseTables.low[push][lane] != lane) return false;
  for (std::size_t a = 0; a < std::size_t{1} << plan.moved; ++a)
    if (plan.selected[a] < kLanes) return false;
  return true;
}

// How a push that moves lanes brings a block's words together: the lane cells it moves to the
// block index make its eight sources lie in up to four source blocks, at offsets `blocks` (in
// words) from the first; lane l reads lane `lane[l]` of source block `from[l]`. The lane bits
// that the destination block sets come on top of `lane`.
struct LaneShuffle {
  int sources = 1;
  std::array<std::uint32_t, 4> blocks{};
  std::array<std::uint32_t, kLanes> from{}, lane{};
  // For a two-source permute: the source's lane, plus eight for the second of a pair.
  std::array<long long, kLanes> index{};
};

inline constexpr LaneShuffle ShuffleOf(std::size_t push) {
  LaneShuffle shuffle;
  for (std::size_t l = 0; l < kLanes; ++l) {
    const std::uint32_t word = kBaseTables.low[push][l];
    const std::uint32_t block = word & ~static_cast<std::uint32_t>(kLanes - 1);
    int source = 0;
    while (source < shuffle.sources && shuffle.blocks[static_cast<std::size_t>(source)] != block) ++source;
    if (source == shuffle.sources) shuffle.blocks[static_cast<std::size_t>(shuffle.sources++)] = block;
    shuffle.from[l] = static_cast<std::uint32_t>(source);
    shuffle.lane[l] = word & (kLanes - 1);
    shuffle.index[l] = static_cast<long long>(shuffle.from[l] & 1) * static_cast<long long>(kLanes) + shuffle.lane[l];
  }
  return shuffle;
}

inline constexpr bool AtMostFourSources() {
  for (std::size_t p = 0; p < game::kSelectorPositions; ++p)
    if (ShuffleOf(p).sources > 4) return false;
  return true;
}
static_assert(AtMostFourSources());

// The moved in-word bits' constants come from the block, the same for all its words.
inline constexpr bool ConstantsFromBlocks() {
  for (const PushPlan& plan : kLayout.pushes)
    for (int j = 0; j < plan.moved; ++j)
      if (plan.constantFrom[static_cast<std::size_t>(j)] < kLaneBits) return false;
  return true;
}
static_assert(ConstantsFromBlocks());

// [free]: for each lane, its valid in-word positions when the block's cells leave `free` pieces
// for the lane and the word.
inline constexpr int kMostFree = kLaneBits + kInWordBits;
inline constexpr std::array<std::array<Word, kLanes>, kMostFree + 1> MakeValidLanes() {
  std::array<std::array<Word, kLanes>, kMostFree + 1> valid{};
  for (int free = 0; free <= kMostFree; ++free) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const int left = free - std::popcount(lane);
      if (left >= 0 && left <= kInWordBits)
        valid[static_cast<std::size_t>(free)][lane] = kLayout.inWordWithPieces[static_cast<std::size_t>(left)];
    }
  }
  return valid;
}
alignas(64) inline constexpr std::array<std::array<Word, kLanes>, kMostFree + 1> kValidLanes = MakeValidLanes();

}  // namespace search::bitmap
