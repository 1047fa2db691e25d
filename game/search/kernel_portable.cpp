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
    const auto v = static_cast<std::size_t>(kPlan.Constants(h));
    Word pushed = 0;
    for (std::size_t a = 0; a < std::size_t{1} << kPlan.moved; ++a)
      pushed |= std::rotl(frontier[base | kPlan.selected[a]] & kPlan.keep[a][v], kPlan.rotate[a][v]);
    return pushed;
  }
}

template <std::size_t... kPush>
Word PushedWord(const Word* frontier, std::uint32_t h, const Bases& groupBase, std::index_sequence<kPush...>) {
  const std::uint32_t low = h & 0xFF;
  return (PushedWord<kPush>(frontier, h, groupBase[kPush] | kBaseTables.low[kPush][low]) | ...);
}

}  // namespace

std::uint64_t PortableLayer(const LayerPass& pass, std::size_t first, std::size_t end) {
  std::uint64_t count = 0;
  for (std::size_t group = first; group < end; group += kGroupBlocks) {
    const auto groupWord = static_cast<std::uint32_t>(group * kLanes);
    const Bases groupBase = GroupBases(groupWord);
    for (std::uint32_t h = groupWord; h < groupWord + kGroupBlocks * kLanes; ++h) {
      const int free = pass.pieces - std::popcount(h);
      const Word open = free < 0 || free > kInWordBits
                            ? 0
                            : kLayout.inWordWithPieces[static_cast<std::size_t>(free)] & ~pass.reached[h];
      if (open == 0) {
        pass.next[h] = 0;
        continue;
      }
      const Word next =
          open & PushedWord(pass.frontier, h, groupBase, std::make_index_sequence<game::kSelectorPositions>{});
      pass.next[h] = next;
      pass.reached[h] |= next;
      if (pass.label != nullptr) pass.label[h] |= next;
      count += static_cast<std::uint64_t>(std::popcount(next));
    }
  }
  return count;
}

}  // namespace search::bitmap
