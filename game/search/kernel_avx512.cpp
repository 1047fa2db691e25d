// The layer kernel on AVX-512 registers: a block of eight words at a time. A push that keeps the
// lanes in place reads its source block with one load; one that moves the lane cells gathers the
// eight source words. Compiled for AVX-512 function by function, so the rest of the program stays
// generic; chosen at run time only where the processor has it.
// GCC 12 takes the intrinsics' deliberately undefined start values for uninitialised ones.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#include <array>
#include <bit>
#include <utility>

#include "search/bitmap_kernel.h"
#include "search/wide_kernel_plan.h"

#define RINGSHIFT_AVX512 __attribute__((target("popcnt,avx512f,avx512vl,avx512bw,avx512dq,avx512vpopcntdq")))

namespace search::bitmap {
namespace {

template <std::size_t kPush>
RINGSHIFT_AVX512 inline __m512i Source(const Word* frontier, std::uint32_t base) {
  if constexpr (KeepsLanes(kPush)) {
    return _mm512_load_si512(frontier + base);
  } else {
    constexpr LaneShuffle kShuffle = ShuffleOf(kPush);
    constexpr auto kIndex = kShuffle.index;
    const __m512i lanes = _mm512_or_si512(
        _mm512_set1_epi64(static_cast<long long>(base & (kLanes - 1))),
        _mm512_setr_epi64(kIndex[0], kIndex[1], kIndex[2], kIndex[3], kIndex[4], kIndex[5], kIndex[6], kIndex[7]));
    const Word* const first = frontier + (base & ~static_cast<std::uint32_t>(kLanes - 1));
    const __m512i source = _mm512_load_si512(first);
    if constexpr (kShuffle.sources == 1) {
      return _mm512_permutexvar_epi64(lanes, source);
    } else {
      const __m512i pair = _mm512_permutex2var_epi64(source, lanes, _mm512_load_si512(first + kShuffle.blocks[1]));
      if constexpr (kShuffle.sources == 2) {
        return pair;
      } else {
        const __m512i other =
            _mm512_permutex2var_epi64(_mm512_load_si512(first + kShuffle.blocks[2]), lanes,
                                      _mm512_load_si512(first + kShuffle.blocks[kShuffle.sources - 1]));
        __mmask8 fromOther = 0;
        for (std::size_t l = 0; l < kLanes; ++l)
          if (kShuffle.from[l] >= 2) fromOther = static_cast<__mmask8>(fromOther | 1u << l);
        return _mm512_mask_blend_epi64(fromOther, pair, other);
      }
    }
  }
}

// As Merged in bitmap_layout.h, eight words at a time, the rotations by constants: `constant` is
// all lanes or none.
template <int kBit>
RINGSHIFT_AVX512 inline __m512i Merged(__m512i clear, __m512i set, __mmask8 constant) {
  constexpr int kShift = 1 << kBit;
  const __m512i fromClear = _mm512_mask_mov_epi64(clear, constant, _mm512_ror_epi64(clear, kShift));
  const __m512i fromSet = _mm512_mask_mov_epi64(_mm512_rol_epi64(set, kShift), constant, set);
  // Where the bit is set, from `set`, else from `clear`.
  return _mm512_ternarylogic_epi64(_mm512_set1_epi64(static_cast<long long>(PositionsWithBit(kBit))), fromSet,
                                   fromClear, 0xCA);
}

RINGSHIFT_AVX512 inline __mmask8 AllOrNone(int bit) { return static_cast<__mmask8>(-bit); }

template <std::size_t kPush>
RINGSHIFT_AVX512 inline __m512i PushedBlock(const Word* frontier, std::uint32_t h, std::uint32_t base) {
  constexpr PushPlan kPlan = kLayout.pushes[kPush];
  if constexpr (kPlan.moved == 0) {
    return Source<kPush>(frontier, base);
  } else {
    const int v = kPlan.Constants(h);
    const __mmask8 first = AllOrNone(v & 1);
    const __m512i low = Merged<kPlan.movedBit[0]>(Source<kPush>(frontier, base | kPlan.selected[0]),
                                                  Source<kPush>(frontier, base | kPlan.selected[1]), first);
    if constexpr (kPlan.moved == 1) {
      return low;
    } else {
      return Merged<kPlan.movedBit[1]>(
          low,
          Merged<kPlan.movedBit[0]>(Source<kPush>(frontier, base | kPlan.selected[2]),
                                    Source<kPush>(frontier, base | kPlan.selected[3]), first),
          AllOrNone(v >> 1 & 1));
    }
  }
}

template <std::size_t kFirst, std::size_t... kLook>
RINGSHIFT_AVX512 inline __m512i PushedBlock(const Word* frontier, std::uint32_t h, const Bases& groupBase,
                                            std::index_sequence<kLook...>) {
  const std::uint32_t low = h & 0xFF;
  __m512i pushed = _mm512_setzero_si512();
  ((pushed = _mm512_or_si512(
        pushed,
        PushedBlock<kPushOrder[kFirst + kLook]>(
            frontier, h, groupBase[kPushOrder[kFirst + kLook]] | kBaseTables.low[kPushOrder[kFirst + kLook]][low]))),
   ...);
  return pushed;
}

// The open positions that the pushes from kFirst on find (see kPushOrder).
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

}  // namespace

RINGSHIFT_AVX512 std::uint64_t Avx512Layer(const LayerPass& pass, std::size_t first, std::size_t end) {
  __m512i count = _mm512_setzero_si512();
  for (std::size_t group = first; group < end; group += kGroupBlocks) {
    const auto groupWord = static_cast<std::uint32_t>(group * kLanes);
    const Bases groupBase = GroupBases(groupWord);
    for (std::uint32_t h = groupWord; h < groupWord + kGroupBlocks * kLanes; h += kLanes) {
      const int free = pass.pieces - __builtin_popcount(h);
      Word* const next = pass.next + h;
      if (free < 0 || free > kMostFree) {
        _mm512_store_si512(next, _mm512_setzero_si512());
        continue;
      }
      Word* const reached = pass.reached + h;
      const __m512i reachedBlock = _mm512_load_si512(reached);
      const __m512i open =
          _mm512_andnot_si512(reachedBlock, _mm512_load_si512(kValidLanes[static_cast<std::size_t>(free)].data()));
      if (_mm512_test_epi64_mask(open, open) == 0) {
        _mm512_store_si512(next, _mm512_setzero_si512());
        continue;
      }
      const __m512i found = Found(pass.frontier, h, groupBase, open);
      _mm512_store_si512(next, found);
      _mm512_store_si512(reached, _mm512_or_si512(reachedBlock, found));
      if (pass.label != nullptr)
        _mm512_store_si512(pass.label + h, _mm512_or_si512(_mm512_load_si512(pass.label + h), found));
      count = _mm512_add_epi64(count, _mm512_popcnt_epi64(found));
    }
  }
  return static_cast<std::uint64_t>(_mm512_reduce_add_epi64(count));
}

}  // namespace search::bitmap
