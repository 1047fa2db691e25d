// The layer kernel on AVX-512 registers, over the cross layout (cross_layout.h): a block of 512
// positions is one register. A push of the middle row or column reorders the destination's own
// source block (a byte permute, a bit shuffle and a shift); any other push merges two source
// blocks with one byte permute, or two bit shuffles and a blend. For a goal that a mirror keeps,
// one block of each set of mirror images is computed and written as the others too. Compiled for AVX-512 with its
// byte permutes (VBMI) and bit shuffles (GFNI) function by function, so the rest of the program
// stays generic; chosen at run time only where the processor has them.
// GCC 12 takes the intrinsics' deliberately undefined start values for uninitialised ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#include <array>
#include <utility>

#include "search/bitmap_kernel.h"
#include "search/cross_layout.h"

#define RINGSHIFT_AVX512 \
  __attribute__((target("popcnt,avx512f,avx512vl,avx512bw,avx512dq,avx512vpopcntdq,avx512vbmi,gfni")))

namespace search::bitmap {
namespace {

using cross::kPushes;

constexpr std::size_t kGroup = 256;  // blocks that share the high byte of the index

RINGSHIFT_AVX512 inline __m512i Block(const Word* bits, std::uint32_t block) {
  return _mm512_load_si512(bits + std::size_t{block} * kLanes);
}

template <cross::Reordering kReordering>
RINGSHIFT_AVX512 inline __m512i Reordered(__m512i block) {
  if constexpr (kReordering.bytesMove) {
    alignas(64) static constexpr std::array<std::uint8_t, 64> kFrom = kReordering.byteFrom;
    block = _mm512_permutexvar_epi8(_mm512_load_si512(kFrom.data()), block);
  }
  if constexpr (kReordering.bitsMove)
    block = _mm512_gf2p8affine_epi64_epi8(block, _mm512_set1_epi64(static_cast<long long>(kReordering.bitMatrix)), 0);
  if constexpr (kReordering.exchanges) {
    // Where the bits differ, the lower and the higher position change places.
    const __m512i difference =
        _mm512_ternarylogic_epi64(block, _mm512_srli_epi64(block, kReordering.shift),
                                  _mm512_set1_epi64(static_cast<long long>(kReordering.lower)), 0x28);
    block = _mm512_ternarylogic_epi64(block, difference, _mm512_slli_epi64(difference, kReordering.shift), 0x96);
  }
  return block;
}

template <std::size_t kPush>
RINGSHIFT_AVX512 inline __m512i PushedBlock(const Word* frontier, std::uint32_t h, std::uint32_t base) {
  constexpr cross::BlockPush kPlan = kPushes[kPush];
  if constexpr (!kPlan.moves) {
    return Reordered<cross::MakeReordering(kPushes[kPush].readFrom)>(Block(frontier, base));
  } else {
    const __m512i clear = Block(frontier, base);
    const __m512i set = Block(frontier, base | kPlan.selector);
    const std::size_t constant = h >> kPlan.constantFrom & 1;
    if constexpr (kPlan.moved >= cross::kBitInByteBits) {
      const auto& index = cross::kByteMerge[static_cast<std::size_t>(kPlan.moved - cross::kBitInByteBits)][constant];
      return _mm512_permutex2var_epi8(clear, _mm512_loadu_si512(index.data()), set);
    } else {
      const __m512i shuffle =
          _mm512_set1_epi64(static_cast<long long>(cross::kBitMerge[static_cast<std::size_t>(kPlan.moved)][constant]));
      // Where the moved bit is set, from `set`, else from `clear`.
      return _mm512_ternarylogic_epi64(_mm512_set1_epi64(static_cast<long long>(PositionsWithBit(kPlan.moved))),
                                       _mm512_gf2p8affine_epi64_epi8(set, shuffle, 0),
                                       _mm512_gf2p8affine_epi64_epi8(clear, shuffle, 0), 0xCA);
    }
  }
}

using Bases = std::array<std::uint32_t, game::kSelectorPositions>;

template <std::size_t kFirst, std::size_t... kLook>
RINGSHIFT_AVX512 inline __m512i PushedBlock(const Word* frontier, std::uint32_t h, const Bases& groupBase,
                                            std::index_sequence<kLook...>) {
  const std::uint32_t low = h & 0xFF;
  __m512i pushed = _mm512_setzero_si512();
  ((pushed = _mm512_or_si512(pushed, PushedBlock<cross::kPushOrder[kFirst + kLook]>(
                                         frontier, h,
                                         groupBase[cross::kPushOrder[kFirst + kLook]] |
                                             cross::kBaseTables.low[cross::kPushOrder[kFirst + kLook]][low]))),
   ...);
  return pushed;
}

// The open positions that the pushes from kFirst on find (see cross::kPushOrder).
template <std::size_t kFirst = 0>
RINGSHIFT_AVX512 inline __m512i Found(const Word* frontier, std::uint32_t h, const Bases& groupBase, __m512i open) {
  const __m512i found =
      _mm512_and_si512(open, PushedBlock<kFirst>(frontier, h, groupBase, std::make_index_sequence<kPushesPerLook>{}));
  if constexpr (kFirst + kPushesPerLook < game::kSelectorPositions) {
    if (_mm512_cmpneq_epi64_mask(found, open) != 0)
      return _mm512_or_si512(found,
                             Found<kFirst + kPushesPerLook>(frontier, h, groupBase, _mm512_andnot_si512(found, open)));
  }
  return found;
}

// Writes a computed block's next layer and reached positions as its mirror images too (see
// cross::MirrorsOf): every bitmap is its own mirror image, so the images' old words need not be
// read. A block that is its own image gets the same words again. Reached positions and labels only
// if the block gained some.
template <int kMirror = 0>
RINGSHIFT_AVX512 inline void WriteImages(const LayerPass& pass, std::uint32_t h, __m512i next, bool gained,
                                         __m512i reached, __m512i label) {
  if constexpr (kMirror < cross::kMirrors) {
    if ((pass.mirrors >> kMirror & 1) != 0) {
      constexpr cross::Reordering kReordering = cross::MakeReordering(cross::kMirrorImages[kMirror].readFrom);
      const std::size_t at = std::size_t{cross::kMirrorImages[kMirror].Image(h)} * kLanes;
      _mm512_store_si512(pass.next + at, Reordered<kReordering>(next));
      if (gained) {
        _mm512_store_si512(pass.reached + at, Reordered<kReordering>(reached));
        if (pass.label != nullptr) _mm512_store_si512(pass.label + at, Reordered<kReordering>(label));
      }
    }
    WriteImages<kMirror + 1>(pass, h, next, gained, reached, label);
  }
}

}  // namespace

RINGSHIFT_AVX512 std::uint64_t Avx512Layer(const LayerPass& pass, std::size_t first, std::size_t end) {
  __m512i count = _mm512_setzero_si512();
  for (std::size_t group = first; group < end; group += kGroup) {
    const auto high = static_cast<std::uint32_t>(group >> 8);
    Bases groupBase;
    for (std::size_t p = 0; p < groupBase.size(); ++p) groupBase[p] = cross::kBaseTables.high[p][high];
    for (auto h = static_cast<std::uint32_t>(group); h < group + kGroup; ++h) {
      const int free = pass.pieces - __builtin_popcount(h);
      if (free < 0 || free > cross::kBlockBits || !cross::Computed(h, pass.mirrors)) continue;
      Word* const next = pass.next + std::size_t{h} * kLanes;
      Word* const reached = pass.reached + std::size_t{h} * kLanes;
      const __m512i reachedBlock = _mm512_load_si512(reached);
      const __m512i open =
          _mm512_andnot_si512(reachedBlock, _mm512_load_si512(cross::kValid[static_cast<std::size_t>(free)].data()));
      Word* const label = pass.label == nullptr ? nullptr : pass.label + std::size_t{h} * kLanes;
      const __m512i labelBlock = label == nullptr ? _mm512_setzero_si512() : _mm512_load_si512(label);
      const bool looks = _mm512_test_epi64_mask(open, open) != 0;
      const __m512i found = looks ? Found(pass.frontier, h, groupBase, open) : _mm512_setzero_si512();
      const bool gained = looks && _mm512_test_epi64_mask(found, found) != 0;
      const __m512i nowReached = _mm512_or_si512(reachedBlock, found);
      const __m512i nowLabel = _mm512_or_si512(labelBlock, found);
      _mm512_store_si512(next, found);
      if (gained) {
        _mm512_store_si512(reached, nowReached);
        if (label != nullptr) _mm512_store_si512(label, nowLabel);
      }
      if (pass.mirrors == 0) {
        count = _mm512_add_epi64(count, _mm512_popcnt_epi64(found));
      } else {
        WriteImages(pass, h, found, gained, nowReached, nowLabel);
        count = _mm512_add_epi64(count, _mm512_mullo_epi64(_mm512_popcnt_epi64(found),
                                                           _mm512_set1_epi64(cross::ImageCount(h, pass.mirrors))));
      }
    }
  }
  return static_cast<std::uint64_t>(_mm512_reduce_add_epi64(count));
}

}  // namespace search::bitmap
