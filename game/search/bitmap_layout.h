// Where each arrangement lives in the bitmap search's bitmaps for the kernels on words (portable
// and AVX2), and what each push does to them; the AVX-512 kernel has a layout of its own
// (cross_layout.h), built by the same means.
//
// A bitmap holds one bit for every 25-bit mask; the bit's position is the mask with its cells
// reordered (a fixed bijection). Positions 0 to 5 are the bit within a 64-bit word, 6 to 8 the word
// within a block of eight (the lanes of a wide kernel), 9 to 24 the block. Since a push moves every
// piece of one line one cell on, it reorders a position's bits the same way: a push is a fixed
// permutation of the 25 position bits, and "the frontier pushed" is a gather from other words.
//
// The six cells of the in-word bits touch no other of them (no two share a line as neighbours),
// so a push moves each of them to or from a bit outside the word, never within it: a pushed word
// is at most four source words, merged by masks and rotations. The three lane cells touch none of those
// six, so a wide kernel gathers whole words and never needs bits from two lanes.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "search/board_bits.h"

namespace search::bitmap {

using Word = std::uint64_t;

constexpr int kPositionBits = kCellCount;
constexpr int kInWordBits = 6;
constexpr int kLaneBits = 3;
constexpr int kWordIndexBits = kPositionBits - kInWordBits;
constexpr std::size_t kWordCount = std::size_t{1} << kWordIndexBits;
constexpr std::size_t kLanes = std::size_t{1} << kLaneBits;
constexpr std::size_t kBlockCount = kWordCount / kLanes;

// The cell (5 row + column, from 0) at each position bit. The block's last four cells, two rows by
// two columns, change slowest as a kernel goes through the blocks: only their rows' and columns'
// eight pushes read words far from the ones being written.
constexpr std::array<int, kPositionBits> kCellAt = {
    0,  2,  6,  8, 10, 12,                                          // in the word
    21, 23, 24,                                                     // the lane
    1,  3,  4,  5, 7,  9,  11, 15, 16, 17, 20, 22, 13, 14, 18, 19,  // the block
};

// The position of any mask, and the mask at any position, a byte at a time.
struct Reorder {
  std::array<std::array<std::uint32_t, 256>, 4> byByte{};
  constexpr std::uint32_t operator()(std::uint32_t bits) const {
    return byByte[0][bits & 0xFF] | byByte[1][bits >> 8 & 0xFF] | byByte[2][bits >> 16 & 0xFF] | byByte[3][bits >> 24];
  }
};

// What a push does to the words: for a destination word index h and in-word position w, the
// source is the word Base(h) | selected[a], where a holds w's moved in-word bits, at position w
// with those bits set to constants read from h. A destination word is so made of up to four
// source words, merged one moved bit at a time (see Merged).
struct PushPlan {
  // The source word index bits that each destination word index bit becomes (0 when it becomes a
  // moved in-word bit's constant).
  std::array<std::uint32_t, kWordIndexBits> wordImage{};
  int moved = 0;                              // in-word bits the push moves: 0, 1 or 2
  std::array<int, 2> movedBit{};              // each moved in-word bit
  std::array<int, 2> constantFrom{};          // the destination word index bit it is read from
  std::array<std::uint32_t, 2> selectorTo{};  // the source word index bit it selects
  std::array<std::uint32_t, 4> selected{};    // [a]: the source word index bits chosen by a

  constexpr std::uint32_t Base(std::uint32_t h) const {
    std::uint32_t base = 0;
    for (int bit = 0; bit < kWordIndexBits; ++bit)
      if ((h >> bit & 1) != 0) base |= wordImage[static_cast<std::size_t>(bit)];
    return base;
  }
  constexpr int Constants(std::uint32_t h) const {
    int v = 0;
    for (int j = 0; j < moved; ++j) v |= static_cast<int>(h >> constantFrom[static_cast<std::size_t>(j)] & 1) << j;
    return v;
  }
};

// Where every mask lies in a layout given by the cell at each position bit, and back.
struct Positions {
  Reorder positionOf;  // mask to position
  Reorder maskAt;      // position to mask
  std::array<int, kPositionBits> positionOfCell{};

  std::uint32_t PositionOf(BoardBits mask) const { return positionOf(mask); }
  BoardBits MaskAt(std::uint32_t position) const { return maskAt(position); }
};

constexpr Positions MakePositions(const std::array<int, kPositionBits>& cellAt) {
  Positions positions;
  for (int position = 0; position < kPositionBits; ++position)
    positions.positionOfCell[static_cast<std::size_t>(cellAt[static_cast<std::size_t>(position)])] = position;
  for (std::size_t byte = 0; byte < 4; ++byte) {
    for (std::uint32_t value = 0; value < 256; ++value) {
      std::uint32_t position = 0, mask = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int at = static_cast<int>(byte) * 8 + bit;
        if ((value >> bit & 1) == 0 || at >= kPositionBits) continue;
        position |= std::uint32_t{1} << positions.positionOfCell[static_cast<std::size_t>(at)];
        mask |= std::uint32_t{1} << cellAt[static_cast<std::size_t>(at)];
      }
      positions.positionOf.byByte[byte][value] = position;
      positions.maskAt.byByte[byte][value] = mask;
    }
  }
  return positions;
}

// For each of a layout's position bits, the position bit that a push carries it to: a piece on the
// cell there lands on the cell of the other.
constexpr std::array<int, kPositionBits> LandingOf(const Positions& positions,
                                                   const std::array<int, kPositionBits>& cellAt, std::int16_t push) {
  std::array<int, kPositionBits> landing{};
  for (std::size_t s = 0; s < landing.size(); ++s) {
    const BoardBits landed = Pushed(BoardBits{1} << cellAt[s], push);
    landing[s] = positions.positionOfCell[static_cast<std::size_t>(std::countr_zero(landed))];
  }
  return landing;
}

struct Layout {
  Positions positions;
  std::array<PushPlan, game::kSelectorPositions> pushes{};
  // [j]: the in-word positions with j pieces.
  std::array<Word, kInWordBits + 1> inWordWithPieces{};
};

constexpr Layout MakeLayout() {
  Layout layout;
  layout.positions = MakePositions(kCellAt);
  for (int w = 0; w < 64; ++w)
    layout.inWordWithPieces[static_cast<std::size_t>(std::popcount(static_cast<unsigned>(w)))] |= Word{1} << w;

  for (std::int16_t p = 0; p < game::kSelectorPositions; ++p) {
    PushPlan& plan = layout.pushes[static_cast<std::size_t>(p)];
    // The destination bit that each source position bit is read from.
    const std::array<int, kPositionBits> readFrom = LandingOf(layout.positions, kCellAt, p);
    for (int s = 0; s < kPositionBits; ++s) {
      const int d = readFrom[static_cast<std::size_t>(s)];
      if (s >= kInWordBits && d >= kInWordBits) {
        plan.wordImage[static_cast<std::size_t>(d - kInWordBits)] = std::uint32_t{1} << (s - kInWordBits);
      } else if (s < kInWordBits && d >= kInWordBits) {
        // A moved in-word bit: its constant comes from d, and it selects the source bit read
        // from it.
        int selects = 0;
        while (readFrom[static_cast<std::size_t>(selects)] != s) ++selects;
        const auto j = static_cast<std::size_t>(plan.moved++);
        plan.movedBit[j] = s;
        plan.constantFrom[j] = d - kInWordBits;
        plan.selectorTo[j] = std::uint32_t{1} << (selects - kInWordBits);
      }
      // An in-word bit read from the word itself is read from its own place: the layout's
      // in-word cells are not neighbours.
    }
    for (int a = 0; a < 1 << plan.moved; ++a)
      for (int j = 0; j < plan.moved; ++j)
        if ((a >> j & 1) != 0)
          plan.selected[static_cast<std::size_t>(a)] |= plan.selectorTo[static_cast<std::size_t>(j)];
  }
  return layout;
}

inline constexpr Layout kLayout = MakeLayout();

// Each push's Base(h), a byte of h at a time: h's bits 0 to 7, 8 to 15 and 16 to 18.
struct BaseTables {
  std::array<std::array<std::uint32_t, 256>, game::kSelectorPositions> low{}, middle{}, high{};
};

constexpr BaseTables MakeBaseTables() {
  BaseTables tables;
  for (std::size_t p = 0; p < tables.low.size(); ++p) {
    for (std::uint32_t value = 0; value < 256; ++value) {
      tables.low[p][value] = kLayout.pushes[p].Base(value);
      tables.middle[p][value] = kLayout.pushes[p].Base(value << 8);
      tables.high[p][value] = kLayout.pushes[p].Base(value << 16 & ((std::uint32_t{1} << kWordIndexBits) - 1));
    }
  }
  return tables;
}

inline constexpr BaseTables kBaseTables = MakeBaseTables();

// The in-word positions with the bit set.
constexpr Word PositionsWithBit(int bit) {
  Word positions = 0;
  for (int w = 0; w < 64; ++w)
    if ((w >> bit & 1) != 0) positions |= Word{1} << w;
  return positions;
}

// A destination word from two source words that differ in a moved in-word bit: a position with
// the bit clear reads `clear`, one with it set reads `set`, each at the position with the bit made
// `constant`. Kernels do the same on wider registers: the rotations move the bits read into
// place, and what they wrap around lands on positions the other word gives.
template <int kBit>
constexpr Word Merged(Word clear, Word set, bool constant) {
  constexpr int kShift = 1 << kBit;
  const Word fromClear = std::rotl(clear, constant ? 64 - kShift : 0);
  const Word fromSet = std::rotl(set, constant ? 0 : kShift);
  return ((fromClear ^ fromSet) & PositionsWithBit(kBit)) ^ fromClear;
}

// The positions of the kernels on words (portable and AVX2).
inline constexpr const Positions& kWordPositions = kLayout.positions;

}  // namespace search::bitmap
