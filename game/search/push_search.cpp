#include "search/push_search.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace search {
namespace {

constexpr std::size_t kMaskCount = std::size_t{1} << kCellCount;
constexpr std::size_t kWordBits = 64;

// Outwards, each arrangement of the layer tries its twenty pushes. Inwards, a scan over every
// arrangement of the pieces lets each one not reached yet try pushes until one lands in the
// layer, which most do within a few. Inwards pays once the layer is large against what is left to
// reach and against the scan; the shares were measured on 12- and 13-piece goals.
constexpr std::uint64_t kInwardsLeftShare = 4;
constexpr std::uint64_t kInwardsScanShare = 40;

bool Test(const std::vector<std::uint64_t>& bits, BoardBits mask) {
  return (bits[mask / kWordBits] >> (mask % kWordBits) & 1) != 0;
}

void Set(std::vector<std::uint64_t>& bits, BoardBits mask) {
  bits[mask / kWordBits] |= std::uint64_t{1} << (mask % kWordBits);
}

// Sets the bit and tells whether it was already set.
bool TestAndSet(std::vector<std::uint64_t>& bits, BoardBits mask) {
  std::uint64_t& word = bits[mask / kWordBits];
  const std::uint64_t bit = std::uint64_t{1} << (mask % kWordBits);
  const bool was = (word & bit) != 0;
  word |= bit;
  return was;
}

// Calls visit with the arrangement after each of the twenty pushes until it returns true. The
// positions are constants, so each push compiles to a few bit operations. The pushes of rows 1 to
// 3 come first: they change only low bits, so their bits lie near the board's own bit and a search
// that stops early mostly stops without a cache miss.
template <class Visit>
bool AnyPush(BoardBits board, Visit&& visit) {
  constexpr std::int16_t kOrder[game::kSelectorPositions] = {0, 14, 1, 13, 2, 12, 5, 19, 6, 18,
                                                             7, 17, 3, 11, 4, 10, 8, 16, 9, 15};
  return [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    return (visit(Pushed(board, kOrder[kIndex])) || ...);
  }
  (std::make_index_sequence<game::kSelectorPositions>{});
}

}  // namespace

std::uint64_t ArrangementCount(int pieces) {
  if (pieces < 0 || pieces > kCellCount) return 0;
  std::uint64_t count = 1;
  for (int i = 1; i <= pieces; ++i)
    count = count * static_cast<std::uint64_t>(kCellCount - pieces + i) / static_cast<std::uint64_t>(i);
  return count;
}

PushSearch::PushSearch(BoardBits goal)
    : pieces_(std::popcount(goal & kAllCells)),
      unreached_(ArrangementCount(pieces_) - 1),
      reached_(kMaskCount / kWordBits),
      layer_{goal & kAllCells} {
  Set(reached_, layer_.front());
}

bool PushSearch::Reached(BoardBits arrangement) const {
  return arrangement <= kAllCells && Test(reached_, arrangement);
}

bool PushSearch::NextLayer() {
  if (unreached_ == 0) return false;
  next_.clear();
  const std::uint64_t layer = layer_.size();
  if (layer * kInwardsLeftShare > unreached_ && layer * kInwardsScanShare > ArrangementCount(pieces_))
    CollectUnreachedNeighbours();
  else
    ExpandLayer();
  if (next_.empty()) return false;
  std::swap(layer_, next_);
  unreached_ -= layer_.size();
  ++distance_;
  return true;
}

void PushSearch::ExpandLayer() {
  for (const BoardBits board : layer_) {
    AnyPush(board, [this](BoardBits next) {
      if (!TestAndSet(reached_, next)) next_.push_back(next);
      return false;
    });
  }
}

void PushSearch::CollectUnreachedNeighbours() {
  frontier_.assign(kMaskCount / kWordBits, 0);
  for (const BoardBits board : layer_) Set(frontier_, board);
  for (BoardBits board = (BoardBits{1} << pieces_) - 1; board <= kAllCells; board = NextWithSameCount(board)) {
    if (Test(reached_, board)) continue;
    if (AnyPush(board, [this](BoardBits next) { return Test(frontier_, next); })) next_.push_back(board);
  }
  for (const BoardBits board : next_) Set(reached_, board);
}

Difficulty MeasureDifficulty(BoardBits goal, BoardBits from) {
  PushSearch search(goal);
  Difficulty difficulty;
  std::uint64_t pushes = 0;
  do {
    const std::uint64_t size = search.Layer().size();
    difficulty.arrangements += size;
    pushes += size * static_cast<std::uint64_t>(search.Distance());
    if (!difficulty.from && search.Reached(from)) difficulty.from = search.Distance();
  } while (search.NextLayer());
  difficulty.worst = search.Distance();
  difficulty.mean = static_cast<double>(pushes) / static_cast<double>(difficulty.arrangements);
  return difficulty;
}

std::vector<std::int16_t> ShortestPushes(BoardBits from, BoardBits goal) {
  PushSearch search(goal);
  // Every layer nearer to the goal than `from`, sorted for lookups.
  std::vector<std::vector<BoardBits>> nearer;
  while (!search.Reached(from)) {
    nearer.emplace_back(search.Layer().begin(), search.Layer().end());
    std::ranges::sort(nearer.back());
    if (!search.NextLayer()) return {};
  }
  // Each step goes to a neighbour one layer nearer, which always exists.
  std::vector<std::int16_t> positions;
  BoardBits board = from;
  for (auto layer = nearer.rbegin(); layer != nearer.rend(); ++layer) {
    for (std::int16_t p = 0; p < game::kSelectorPositions; ++p) {
      const BoardBits next = Pushed(board, p);
      if (std::ranges::binary_search(*layer, next)) {
        positions.push_back(p);
        board = next;
        break;
      }
    }
  }
  return positions;
}

}  // namespace search
