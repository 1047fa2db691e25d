/*
 * Encodes and decodes the varints and per-class records used by the atlas and the side file.
 * GetRecord only bounds sizes, so damaged bytes cannot demand unbounded memory. RecordProblem then
 * checks that the pattern is a covered class and that the layers count each arrangement once.
 */
#include "search/atlas_codec.h"

#include <bit>
#include <string>

#include "search/stage_classes.h"

namespace search::atlas_codec {
namespace {

constexpr int kVarintBits = 7;
constexpr std::uint8_t kMore = 0x80;
constexpr int kLongestVarint = 10;  // 64 bits in 7-bit groups

// Far beyond any board's worst case; a record that claims more is damaged, and is not allowed to
// ask for memory by it.
constexpr std::uint64_t kMostLayers = 256;

}  // namespace

// For example, 300 becomes 0xAC 0x02: its low seven bits 0x2C plus the continuation bit, then 300
// >> 7 = 2.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= kMore) {
    out += static_cast<char>(static_cast<std::uint8_t>(value) | kMore);
    value >>= kVarintBits;
  }
  out += static_cast<char>(value);
}

std::optional<std::uint64_t> GetVarint(std::string_view bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int i = 0; i < kLongestVarint && at < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[at++]);
    // Group i lands at bit 7 * i; ten bytes without a final byte give nothing.
    value |= static_cast<std::uint64_t>(byte & ~kMore) << (kVarintBits * i);
    if ((byte & kMore) == 0) return value;
  }
  return std::nullopt;
}

void PutRecord(std::string& out, std::uint64_t key, const ClassFigures& figures) {
  PutVarint(out, key);
  // The layer count after layer 0 is the worst distance; GetRecord restores layer 0 as 1.
  PutVarint(out, figures.layerSizes.size() - 1);
  for (std::size_t d = 1; d < figures.layerSizes.size(); ++d) PutVarint(out, figures.layerSizes[d]);
}

std::optional<ClassFigures> GetRecord(std::string_view bytes, std::size_t& at) {
  const std::optional<std::uint64_t> key = GetVarint(bytes, at);
  const std::optional<std::uint64_t> worst = GetVarint(bytes, at);
  // A key past kAllCells cannot be a pattern, and kMostLayers bounds the loop below.
  if (!key || !worst || *key > kAllCells || *worst >= kMostLayers) return std::nullopt;
  ClassFigures figures{static_cast<BoardBits>(*key), {1}};
  for (std::uint64_t d = 1; d <= *worst; ++d) {
    const std::optional<std::uint64_t> size = GetVarint(bytes, at);
    if (!size) return std::nullopt;
    figures.layerSizes.push_back(*size);
  }
  return figures;
}

std::string RecordProblem(const ClassFigures& figures, int mostPieces) {
  const int pieces = std::popcount(figures.pattern);
  if (pieces < 1 || pieces > mostPieces || ClassOf(figures.pattern) != figures.pattern)
    return "pattern " + std::to_string(figures.pattern) + " is no class of 1 to " + std::to_string(mostPieces) +
           " pieces";
  const std::uint64_t total = ArrangementCount(pieces);
  std::uint64_t arrangements = 0;
  for (const std::uint64_t size : figures.layerSizes) {
    if (size == 0 || size > total) return "a layer of " + std::to_string(size) + " arrangements";
    arrangements += size;
  }
  // Layer 0 must be the goal alone, and the sizes must sum to ArrangementCount(pieces).
  if (figures.layerSizes.empty() || figures.layerSizes.front() != 1 || arrangements != total)
    return "layers that do not count every arrangement once";
  return {};
}

}  // namespace search::atlas_codec
