// The layer kernel on plain 64-bit words, for every x86-64 processor. Each push is unrolled with
// its plan as constants, so a push that moves no in-word bit is one load, and one that moves
// some is a load, a mask and a rotation for each choice of its selectors.
#include <array>
#include <bit>
#include <utility>

#include "search/bitmap_kernel.h"

namespace search::bitmap {
namespace {

template <std::size_t kPush>
Word PushedWord(const Word* frontier, std::uint32_t h, std::uint32_t base) {
  constexpr PushPlan kPlan = kLayout.pushes[kPush];
  if constexpr (kPlan.moved == 0) {
    return frontier[base];
  } else {
    const int v = kPlan.Constants(h);
    const auto merged = [&](std::size_t a) {
      return Merged<kPlan.movedBit[0]>(frontier[base | kPlan.selected[a]], frontier[base | kPlan.selected[a + 1]],
                                       (v & 1) != 0);
    };
    if constexpr (kPlan.moved == 1) {
      return merged(0);
    } else {
      return Merged<kPlan.movedBit[1]>(merged(0), merged(2), (v & 2) != 0);
    }
  }
}

template <std::size_t kFirst, std::size_t... kLook>
Word PushedWord(const Word* frontier, std::uint32_t h, const Bases& groupBase, std::index_sequence<kLook...>) {
  const std::uint32_t low = h & 0xFF;
  return (PushedWord<kPushOrder[kFirst + kLook]>(
              frontier, h, groupBase[kPushOrder[kFirst + kLook]] | kBaseTables.low[kPushOrder[kFirst + kLook]][low]) |
          ...);
}

// The open positions that the pushes from kFirst on find.
template <std::size_t kFirst = 0>
Word Found(const Word* frontier, std::uint32_t h, const Bases& groupBase, Word open) {
  const Word found = open & PushedWord<kFirst>(frontier, h, groupBase, std::make_index_sequence<kPushesPerLook>{});
  if constexpr (kFirst + kPushesPerLook < game::kSelectorPositions) {
    if (found != open) return found | Found<kFirst + kPushesPerLook>(frontier, h, groupBase, open & ~found);
  }
  return found;
}

}  // namespace

std::uint64_t PortableLayer(const LayerPass& pass, std::size_t first, std::size_t end) {
  std::uint64_t count = 0;
  for (std::size_t group = first; group < end; group += kGroupBlocks) {
    const auto groupWord = static_cast<std::uint32_t>(group * kLanes);
    const Bases groupBase = GroupBases(groupWord);
    for (std::uint32_t h = groupWord; h < groupWord + kGroupBlocks * kLanes; ++h) {
      const int free = pass.pieces - std::popcount(h);
      if (free < 0 || free > kInWordBits) continue;
      const Word open = kLayout.inWordWithPieces[static_cast<std::size_t>(free)] & ~pass.reached[h];
      if (open == 0) {
        pass.next[h] = 0;
        continue;
      }
      const Word next = Found(pass.frontier, h, groupBase, open);
      pass.next[h] = next;
      pass.reached[h] |= next;
      if (pass.label != nullptr) pass.label[h] |= next;
      count += static_cast<std::uint64_t>(std::popcount(next));
    }
  }
  return count;
}

}  // namespace search::bitmap
