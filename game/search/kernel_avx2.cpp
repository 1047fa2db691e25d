// The layer kernel on AVX2 registers: a block of eight words as two halves of four. The same plan
// as the AVX-512 kernel (kernel_avx512.cpp), with the rotation made of two shifts and the count
// taken word by word. Compiled for AVX2 function by function and chosen at run time.
#include <immintrin.h>

#include <array>
#include <utility>

#include "search/bitmap_kernel.h"
#include "search/wide_kernel_plan.h"

// Applied per function, so only these functions may use POPCNT and AVX2 instructions while the
// rest of the build keeps its generic target.
#define RINGSHIFT_AVX2 __attribute__((target("popcnt,avx2")))

namespace search::bitmap {
namespace {

struct Halves {
  __m256i low, high;
};

template <std::size_t kPush>
RINGSHIFT_AVX2 inline Halves Source(const Word* frontier, std::uint32_t base) {
  // When the push keeps lanes, the block's eight source words lie together at frontier + base and
  // are read by two aligned loads.
  if constexpr (KeepsLanes(kPush)) {
    const auto* at = reinterpret_cast<const __m256i*>(frontier + base);
    return {_mm256_load_si256(at), _mm256_load_si256(at + 1)};
  } else {
    // Otherwise word i is gathered from word base | lanes[i]; the scale of sizeof(Word) makes
    // these indices count words, not bytes.
    const auto& lanes = kBaseTables.low[kPush];
    const __m256i start = _mm256_set1_epi64x(base);
    const auto* words = reinterpret_cast<const long long*>(frontier);
    return {
        _mm256_i64gather_epi64(
            words, _mm256_or_si256(start, _mm256_setr_epi64x(lanes[0], lanes[1], lanes[2], lanes[3])), sizeof(Word)),
        _mm256_i64gather_epi64(
            words, _mm256_or_si256(start, _mm256_setr_epi64x(lanes[4], lanes[5], lanes[6], lanes[7])), sizeof(Word))};
  }
}

// Rotates each 64-bit word left; at 0 the right shift by 64 yields zero, as AVX2 shifts do past
// 63, so words return unchanged.
RINGSHIFT_AVX2 inline __m256i Rotated(__m256i words, int rotate) {
  return _mm256_or_si256(_mm256_sll_epi64(words, _mm_cvtsi32_si128(rotate)),
                         _mm256_srl_epi64(words, _mm_cvtsi32_si128(64 - rotate)));
}

// As Merged in bitmap_layout.h, four words at a time.
template <int kBit>
RINGSHIFT_AVX2 inline __m256i Merged(__m256i clear, __m256i set, bool constant) {
  // Each position reads its partner with bit kBit made `constant`: for kBit 2 and a false
  // constant, `set` rotates left by 4, so position 5 reads position 1; for a true one, `clear`
  // rotates by 60, so position 1 reads position 5.
  constexpr int kShift = 1 << kBit;
  const __m256i fromClear = Rotated(clear, constant ? 64 - kShift : 0);
  const __m256i fromSet = Rotated(set, constant ? 0 : kShift);
  const __m256i withBit = _mm256_set1_epi64x(static_cast<long long>(PositionsWithBit(kBit)));
  return _mm256_xor_si256(_mm256_and_si256(_mm256_xor_si256(fromClear, fromSet), withBit), fromClear);
}

template <int kBit>
RINGSHIFT_AVX2 inline Halves Merged(Halves clear, Halves set, bool constant) {
  return {Merged<kBit>(clear.low, set.low, constant), Merged<kBit>(clear.high, set.high, constant)};
}

RINGSHIFT_AVX2 inline Halves Or(Halves a, Halves b) {
  return {_mm256_or_si256(a.low, b.low), _mm256_or_si256(a.high, b.high)};
}

template <std::size_t kPush>
RINGSHIFT_AVX2 inline Halves PushedBlock(const Word* frontier, std::uint32_t h, std::uint32_t base) {
  constexpr PushPlan kPlan = kLayout.pushes[kPush];
  if constexpr (kPlan.moved == 0) {
    return Source<kPush>(frontier, base);
  } else {
    // Bits 0 and 1 of v, computed from the destination index h, are the constants for movedBit[0]
    // and movedBit[1].
    const int v = kPlan.Constants(h);
    const Halves low = Merged<kPlan.movedBit[0]>(Source<kPush>(frontier, base | kPlan.selected[0]),
                                                 Source<kPush>(frontier, base | kPlan.selected[1]), (v & 1) != 0);
    if constexpr (kPlan.moved == 1) {
      return low;
    } else {
      // Two moved bits need four sources: pairs selected[0, 1] and [2, 3] are each merged on
      // movedBit[0], then the two results on movedBit[1].
      return Merged<kPlan.movedBit[1]>(
          low,
          Merged<kPlan.movedBit[0]>(Source<kPush>(frontier, base | kPlan.selected[2]),
                                    Source<kPush>(frontier, base | kPlan.selected[3]), (v & 1) != 0),
          (v & 2) != 0);
    }
  }
}

// The fold ORs every push's block together; each push's base joins the group's shared base with
// the table entry for h's low byte.
template <std::size_t... kPush>
RINGSHIFT_AVX2 inline Halves PushedBlock(const Word* frontier, std::uint32_t h, const Bases& groupBase,
                                         std::index_sequence<kPush...>) {
  const std::uint32_t low = h & 0xFF;
  Halves pushed{_mm256_setzero_si256(), _mm256_setzero_si256()};
  ((pushed = Or(pushed, PushedBlock<kPush>(frontier, h, groupBase[kPush] | kBaseTables.low[kPush][low]))), ...);
  return pushed;
}

RINGSHIFT_AVX2 inline std::uint64_t Count(__m256i words) {
  std::uint64_t count = 0;
  alignas(32) std::array<unsigned long long, 4> lanes{};
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes.data()), words);
  for (const unsigned long long lane : lanes) count += static_cast<std::uint64_t>(__builtin_popcountll(lane));
  return count;
}

}  // namespace

// h steps by kLanes through word offsets, so each h is one block and its popcount counts the
// pieces its index fixes.
RINGSHIFT_AVX2 std::uint64_t Avx2Layer(const LayerPass& pass, std::size_t first, std::size_t end) {
  std::uint64_t count = 0;
  const __m256i zero = _mm256_setzero_si256();
  for (std::size_t group = first; group < end; group += kGroupBlocks) {
    const auto groupWord = static_cast<std::uint32_t>(group * kLanes);
    const Bases groupBase = GroupBases(groupWord);
    for (std::uint32_t h = groupWord; h < groupWord + kGroupBlocks * kLanes; h += kLanes) {
      const int free = pass.pieces - __builtin_popcount(h);
      // A block whose index holds more pieces than the search, or leaves more than kMostFree for
      // its own cells, has no valid position and is left unwritten.
      if (free < 0 || free > kMostFree) continue;
      auto* const next = reinterpret_cast<__m256i*>(pass.next + h);
      auto* const reached = reinterpret_cast<__m256i*>(pass.reached + h);
      const auto* valid = reinterpret_cast<const __m256i*>(kValidLanes[static_cast<std::size_t>(free)].data());
      const Halves was{_mm256_load_si256(reached), _mm256_load_si256(reached + 1)};
      // Open positions are those valid for this count of free pieces and not yet reached; with
      // none, next is zeroed and no pushes are computed.
      const Halves open{_mm256_andnot_si256(was.low, _mm256_load_si256(valid)),
                        _mm256_andnot_si256(was.high, _mm256_load_si256(valid + 1))};
      if (_mm256_testz_si256(open.low, open.low) != 0 && _mm256_testz_si256(open.high, open.high) != 0) {
        _mm256_store_si256(next, zero);
        _mm256_store_si256(next + 1, zero);
        continue;
      }
      const Halves pushed =
          PushedBlock(pass.frontier, h, groupBase, std::make_index_sequence<game::kSelectorPositions>{});
      // Found positions are the block's next layer and join reached, and label when the pass has
      // one; their total is returned.
      const Halves found{_mm256_and_si256(open.low, pushed.low), _mm256_and_si256(open.high, pushed.high)};
      _mm256_store_si256(next, found.low);
      _mm256_store_si256(next + 1, found.high);
      _mm256_store_si256(reached, _mm256_or_si256(was.low, found.low));
      _mm256_store_si256(reached + 1, _mm256_or_si256(was.high, found.high));
      if (pass.label != nullptr) {
        auto* const label = reinterpret_cast<__m256i*>(pass.label + h);
        _mm256_store_si256(label, _mm256_or_si256(_mm256_load_si256(label), found.low));
        _mm256_store_si256(label + 1, _mm256_or_si256(_mm256_load_si256(label + 1), found.high));
      }
      count += Count(found.low) + Count(found.high);
    }
  }
  return count;
}

}  // namespace search::bitmap
