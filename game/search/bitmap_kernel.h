// One layer of the bitmap search over a range of blocks: each destination word gathers the
// frontier's words that the twenty pushes bring to it, keeps the valid arrangements not reached
// yet, and writes them as the next layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "search/bitmap_layout.h"

namespace search::bitmap {

struct LayerPass {
  const Word* frontier = nullptr;
  Word* reached = nullptr;  // gains the next layer
  // Written in full over the range, but for the words that cannot hold arrangements of the
  // pieces: those are zero in every bitmap and stay so.
  Word* next = nullptr;
  Word* label = nullptr;  // if any, gains the next layer too
  int pieces = 0;
  // The words of the range are skipped where every valid arrangement is reached.
  // For a kernel that takes them (the AVX-512 kernel, cross::MirrorsOf): the goal's mirrors, in
  // which case the kernel computes one block of each set of mirror images and writes the others
  // as its images, wherever in the bitmaps they lie: the ranges of a layer must then cover every
  // block.
  unsigned mirrors = 0;
};

// Each computes the next layer over blocks of 512 positions [first, end), which must be whole
// groups of 256 blocks, and returns how many arrangements it holds there. The portable and AVX2
// kernels keep the bitmaps in the word layout (bitmap_layout.h), the AVX-512 kernel in the cross
// layout (cross_layout.h).
using LayerKernel = std::uint64_t (*)(const LayerPass& pass, std::size_t first, std::size_t end);
std::uint64_t PortableLayer(const LayerPass& pass, std::size_t first, std::size_t end);
std::uint64_t Avx2Layer(const LayerPass& pass, std::size_t first, std::size_t end);
std::uint64_t Avx512Layer(const LayerPass& pass, std::size_t first, std::size_t end);

// The blocks whose words share the high bits of the word index, and so the part of each push's
// Base from them: a kernel adds the part from the low byte, kBaseTables.low.
constexpr std::size_t kGroupBlocks = 256 / kLanes;
using Bases = std::array<std::uint32_t, game::kSelectorPositions>;

// The order in which a kernel tries the pushes on a word, a few at a time: the cheapest, which
// move no in-word bit, first, so that a word whose open positions are all found early, as most are
// in the last layers, skips the costly rest.
inline constexpr std::size_t kPushesPerLook = 5;
inline constexpr std::array<std::size_t, game::kSelectorPositions> kPushOrder = [] {
  std::array<std::size_t, game::kSelectorPositions> order{};
  std::size_t at = 0;
  for (int moved = 0; moved <= 2; ++moved)
    for (std::size_t p = 0; p < order.size(); ++p)
      if (kLayout.pushes[p].moved == moved) order[at++] = p;
  return order;
}();
static_assert(game::kSelectorPositions % kPushesPerLook == 0);

inline Bases GroupBases(std::uint32_t groupWord) {
  Bases bases;
  for (std::size_t p = 0; p < bases.size(); ++p)
    bases[p] = kBaseTables.middle[p][groupWord >> 8 & 0xFF] | kBaseTables.high[p][groupWord >> 16];
  return bases;
}

}  // namespace search::bitmap
