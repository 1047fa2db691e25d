// The layout of the AVX-512 kernel, whose unit is a block of 512 positions, one register: the
// block's nine position bits are the cells of the board's middle row and middle column, and the
// block index is the other sixteen cells, the four-by-four grid around them.
//
// So every push of another line moves exactly one cell between the block and its index: the pushed
// block is two source blocks merged by one byte permute (or, for the three cells of the bit within
// a byte, a bit shuffle), and the pushes of the middle row and column stay within their block, a
// fixed reordering of its bits. The middle cross is also what every turn and mirror of the board
// keeps in place.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "search/bitmap_layout.h"

namespace search::bitmap::cross {

constexpr int kBlockBits = kInWordBits + kLaneBits;  // 512 positions
constexpr int kIndexBits = kPositionBits - kBlockBits;
constexpr std::size_t kBlockCount = std::size_t{1} << kIndexBits;
// Within the block, bits 0 to 2 are the bit within a byte, 3 to 8 the byte.
constexpr int kBitInByteBits = 3;

// The cell at each position bit: the column's cells of rows 1, 2 and 5 within each byte; the
// middle, the column's row 4 and the row's first within each word; the row's other three choose
// the word. The index ends with a square of two rows by two columns, which change slowest: only
// their lines' pushes read blocks far from the one being written.
constexpr std::array<int, kPositionBits> kCellAt = {
    2,  7,  22,                                                 // the bit within a byte
    12, 17, 10,                                                 // the byte within a word
    11, 13, 14,                                                 // the word
    0,  1,  3,  4, 5, 6, 8, 9, 15, 16, 20, 21, 18, 19, 23, 24,  // the block index
};

inline constexpr Positions kPositions = MakePositions(kCellAt);

// What a push does to a block: source block index bits are destination index bits (`image`); the
// push either carries one block bit `moved` to the index, so that the block is merged from the
// sources with index bit `selector` clear and set, read with bit `moved` made the destination
// index bit `constantFrom`; or it keeps the block's bits among themselves, the source's bit k
// being the destination's bit `readFrom[k]`.
struct BlockPush {
  std::array<std::uint32_t, kIndexBits> image{};
  bool moves = false;
  int moved = 0;
  int constantFrom = 0;
  std::uint32_t selector = 0;
  std::array<int, kBlockBits> readFrom{};

  constexpr std::uint32_t Base(std::uint32_t h) const {
    std::uint32_t base = 0;
    for (int bit = 0; bit < kIndexBits; ++bit)
      if ((h >> bit & 1) != 0) base |= image[static_cast<std::size_t>(bit)];
    return base;
  }
};

constexpr std::array<BlockPush, game::kSelectorPositions> MakePushes() {
  std::array<BlockPush, game::kSelectorPositions> pushes{};
  for (std::int16_t p = 0; p < game::kSelectorPositions; ++p) {
    BlockPush& push = pushes[static_cast<std::size_t>(p)];
    const std::array<int, kPositionBits> readFrom = LandingOf(kPositions, kCellAt, p);
    for (int s = 0; s < kPositionBits; ++s) {
      const int d = readFrom[static_cast<std::size_t>(s)];
      if (s >= kBlockBits && d >= kBlockBits) {
        push.image[static_cast<std::size_t>(d - kBlockBits)] = std::uint32_t{1} << (s - kBlockBits);
      } else if (s < kBlockBits && d >= kBlockBits) {
        int selects = 0;
        while (readFrom[static_cast<std::size_t>(selects)] != s) ++selects;
        push.moves = true;
        push.moved = s;
        push.constantFrom = d - kBlockBits;
        push.selector = std::uint32_t{1} << (selects - kBlockBits);
      } else if (s < kBlockBits) {
        push.readFrom[static_cast<std::size_t>(s)] = d;
      }
    }
  }
  return pushes;
}

inline constexpr std::array<BlockPush, game::kSelectorPositions> kPushes = MakePushes();

// A reordering of a block's bits, the source's bit k being the destination's bit readFrom[k], as
// three steps: a byte permute and a bit shuffle within each byte, which keep the bits of bytes and
// of bits within a byte apart, and then at most one exchange of a bit-within-byte bit with a
// byte-within-word bit, a swap of bits by shifts within each word.
struct Reordering {
  std::array<std::uint8_t, 64> byteFrom{};  // the source byte of each byte
  bool bytesMove = false;
  std::uint64_t bitMatrix = 0;  // the bit shuffle as the affine instruction takes it
  bool bitsMove = false;
  bool exchanges = false;
  int shift = 0;            // the distance of the exchange
  std::uint64_t lower = 0;  // the positions of a word it exchanges with those `shift` higher
  bool possible = true;     // false if the block's bits need more than one exchange
};

constexpr Reordering MakeReordering(std::array<int, kBlockBits> readFrom) {
  Reordering r;
  const auto isBit = [](int bit) { return bit < kBitInByteBits; };
  // An exchange of the bits b (within a byte) and B (a byte bit) done last lets the first steps
  // read the source's bit k from readFrom[k] with b and B exchanged.
  int b = -1, B = -1;
  for (int k = 0; k < kBlockBits; ++k) {
    const int from = readFrom[static_cast<std::size_t>(k)];
    if (isBit(k) && !isBit(from)) B = from;
    if (!isBit(k) && isBit(from)) b = from;
  }
  if (b >= 0) {
    r.exchanges = true;
    r.shift = (1 << B) - (1 << b);
    for (int x = 0; x < 64; ++x)
      if ((x >> b & 1) == 1 && (x >> B & 1) == 0) r.lower |= std::uint64_t{1} << x;
    for (int& from : readFrom) from = from == b ? B : from == B ? b : from;
  }
  for (int k = 0; k < kBlockBits; ++k)
    r.possible = r.possible && isBit(k) == isBit(readFrom[static_cast<std::size_t>(k)]);
  for (int byte = 0; byte < 64; ++byte) {
    int from = 0;
    for (int k = kBitInByteBits; k < kBlockBits; ++k)
      from |= (byte >> (readFrom[static_cast<std::size_t>(k)] - kBitInByteBits) & 1) << (k - kBitInByteBits);
    r.byteFrom[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(from);
    r.bytesMove = r.bytesMove || from != byte;
  }
  // The affine instruction's bit i of a byte is the parity of the byte and the matrix's byte 7 - i.
  for (int i = 0; i < 8; ++i) {
    int from = 0;
    for (int k = 0; k < kBitInByteBits; ++k) from |= (i >> readFrom[static_cast<std::size_t>(k)] & 1) << k;
    r.bitMatrix |= std::uint64_t{1} << from << (8 * (7 - i));
    r.bitsMove = r.bitsMove || from != i;
  }
  return r;
}

// The board's mirrors that keep the middle cross, and so the blocks, in place: left to right, top
// to bottom, and both (the half turn). A goal that a mirror keeps is as many pushes from an
// arrangement as from its mirror image, so every layer of its search is its own mirror image:
// the kernel computes one block of each set of mirror images and copies the others.
constexpr int kMirrors = 3;

constexpr int MirroredCell(int mirror, int cell) {
  constexpr int kLast = game::kBoardSize - 1;
  const int row = cell / game::kBoardSize, column = cell % game::kBoardSize;
  return (mirror == 0 ? row : kLast - row) * game::kBoardSize + (mirror == 1 ? column : kLast - column);
}

// The mirrors that keep the goal, a bit each.
constexpr unsigned MirrorsOf(BoardBits goal) {
  unsigned mirrors = 0;
  for (int mirror = 0; mirror < kMirrors; ++mirror) {
    BoardBits image = 0;
    for (int cell = 0; cell < kCellCount; ++cell)
      if ((goal >> cell & 1) != 0) image |= BoardBits{1} << MirroredCell(mirror, cell);
    if (image == goal) mirrors |= 1u << mirror;
  }
  return mirrors;
}

// A block's mirror image: the index of its mirror block, a byte at a time, and the reordering of
// its bits there (mirrors are their own inverses).
struct Mirror {
  std::array<std::uint16_t, 256> low{}, high{};
  std::array<int, kBlockBits> readFrom{};

  constexpr std::uint32_t Image(std::uint32_t h) const { return low[h & 0xFF] | high[h >> 8]; }
};

constexpr Mirror MakeMirror(int mirror) {
  Mirror m;
  std::array<int, kPositionBits> readFrom{};
  for (std::size_t k = 0; k < readFrom.size(); ++k)
    readFrom[k] = kPositions.positionOfCell[static_cast<std::size_t>(MirroredCell(mirror, kCellAt[k]))];
  for (int k = 0; k < kBlockBits; ++k) m.readFrom[static_cast<std::size_t>(k)] = readFrom[static_cast<std::size_t>(k)];
  for (std::uint32_t value = 0; value < 256; ++value) {
    for (int k = kBlockBits; k < kPositionBits; ++k) {
      const int from = readFrom[static_cast<std::size_t>(k)] - kBlockBits;
      if (from < 8 && (value >> from & 1) != 0) m.low[value] |= static_cast<std::uint16_t>(1u << (k - kBlockBits));
      if (from >= 8 && (value >> (from - 8) & 1) != 0)
        m.high[value] |= static_cast<std::uint16_t>(1u << (k - kBlockBits));
    }
  }
  return m;
}

inline constexpr std::array<Mirror, kMirrors> kMirrorImages = {MakeMirror(0), MakeMirror(1), MakeMirror(2)};

// Whether the block is the least of its images under the mirrors: the one computed.
constexpr bool Computed(std::uint32_t h, unsigned mirrors) {
  for (int mirror = 0; mirror < kMirrors; ++mirror)
    if ((mirrors >> mirror & 1) != 0 && kMirrorImages[static_cast<std::size_t>(mirror)].Image(h) < h) return false;
  return true;
}

// How many blocks the block and its images under the mirrors are.
constexpr int ImageCount(std::uint32_t h, unsigned mirrors) {
  std::array<std::uint32_t, kMirrors + 1> images{h};
  int count = 1;
  for (int mirror = 0; mirror < kMirrors; ++mirror) {
    if ((mirrors >> mirror & 1) == 0) continue;
    const std::uint32_t image = kMirrorImages[static_cast<std::size_t>(mirror)].Image(h);
    bool seen = false;
    for (int i = 0; i < count; ++i) seen = seen || images[static_cast<std::size_t>(i)] == image;
    if (!seen) images[static_cast<std::size_t>(count++)] = image;
  }
  return count;
}

// A block merged from two sources that differ in the moved bit: a position with the bit clear
// reads `clear`, one with it set reads `set`, each at the position with the bit made the constant.
// For a byte bit: the byte permute of two sources' indices, [moved - 3][constant].
inline constexpr std::array<std::array<std::array<std::uint8_t, 64>, 2>, kBlockBits - kBitInByteBits> kByteMerge = [] {
  std::array<std::array<std::array<std::uint8_t, 64>, 2>, kBlockBits - kBitInByteBits> merge{};
  for (int bit = 0; bit < kBlockBits - kBitInByteBits; ++bit)
    for (int constant = 0; constant < 2; ++constant)
      for (int byte = 0; byte < 64; ++byte) {
        const int read = (byte & ~(1 << bit)) | constant << bit;
        merge[static_cast<std::size_t>(bit)][static_cast<std::size_t>(constant)][static_cast<std::size_t>(byte)] =
            static_cast<std::uint8_t>(read | (byte >> bit & 1) << 6);
      }
  return merge;
}();
// For a bit within a byte: the bit shuffle that reads each bit with the moved bit made the
// constant, [moved][constant], applied to both sources before they are blended.
inline constexpr std::array<std::array<std::uint64_t, 2>, kBitInByteBits> kBitMerge = [] {
  std::array<std::array<std::uint64_t, 2>, kBitInByteBits> merge{};
  for (int bit = 0; bit < kBitInByteBits; ++bit)
    for (int constant = 0; constant < 2; ++constant)
      for (int i = 0; i < 8; ++i) {
        const int read = (i & ~(1 << bit)) | constant << bit;
        merge[static_cast<std::size_t>(bit)][static_cast<std::size_t>(constant)] |= std::uint64_t{1} << read
                                                                                                     << (8 * (7 - i));
      }
  return merge;
}();

// Each push's Base(h), a byte of h at a time.
struct BaseTables {
  std::array<std::array<std::uint16_t, 256>, game::kSelectorPositions> low{}, high{};
};

inline constexpr BaseTables kBaseTables = [] {
  BaseTables tables;
  for (std::size_t p = 0; p < kPushes.size(); ++p)
    for (std::uint32_t value = 0; value < 256; ++value) {
      tables.low[p][value] = static_cast<std::uint16_t>(kPushes[p].Base(value));
      tables.high[p][value] = static_cast<std::uint16_t>(kPushes[p].Base(value << 8));
    }
  return tables;
}();

// The pushes' and mirrors' reorderings exchange within words only: the byte bit they exchange is
// one of a word's.
inline constexpr bool ExchangesWithinWords() {
  const auto fits = [](const std::array<int, kBlockBits>& readFrom) {
    const Reordering r = MakeReordering(readFrom);
    return r.possible && (!r.exchanges || (r.shift > 0 && r.shift < 64));
  };
  for (const BlockPush& push : kPushes)
    if (!push.moves && !fits(push.readFrom)) return false;
  for (const Mirror& mirror : kMirrorImages)
    if (!fits(mirror.readFrom)) return false;
  return true;
}
static_assert(ExchangesWithinWords());

// [free]: a block's valid positions when its index leaves `free` pieces for the block's cells.
alignas(64) inline constexpr std::array<std::array<Word, kLanes>, kBlockBits + 1> kValid = [] {
  std::array<std::array<Word, kLanes>, kBlockBits + 1> valid{};
  for (int x = 0; x < 1 << kBlockBits; ++x)
    valid[static_cast<std::size_t>(std::popcount(static_cast<unsigned>(x)))][static_cast<std::size_t>(x / 64)] |=
        Word{1} << (x % 64);
  return valid;
}();

// The order in which the kernel tries the pushes on a block, a few at a time: those that stay
// within the block, the cheapest, first, so that a block whose open positions are all found early,
// as most are in the last layers, skips the rest.
inline constexpr std::array<std::size_t, game::kSelectorPositions> kPushOrder = [] {
  std::array<std::size_t, game::kSelectorPositions> order{};
  std::size_t at = 0;
  for (std::size_t p = 0; p < order.size(); ++p)
    if (!kPushes[p].moves) order[at++] = p;
  for (std::size_t p = 0; p < order.size(); ++p)
    if (kPushes[p].moves && kPushes[p].moved >= kBitInByteBits) order[at++] = p;
  for (std::size_t p = 0; p < order.size(); ++p)
    if (kPushes[p].moves && kPushes[p].moved < kBitInByteBits) order[at++] = p;
  return order;
}();

}  // namespace search::bitmap::cross
