#include "search/reference_search.h"

#include "search/measure_layers.h"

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

// Arrangements handled between two looks at the caller's stop and progress: a few milliseconds of
// work, and the cost of the look itself lost in it.
constexpr std::size_t kRun = std::size_t{1} << 16;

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

ReferenceSearch::ReferenceSearch(BoardBits goal, Follow follow)
    : pieces_(std::popcount(goal & kAllCells)),
      total_(ArrangementCount(pieces_)),
      unreached_(total_ - 1),
      reached_(kMaskCount / kWordBits),
      layer_{goal & kAllCells},
      looks_(std::move(follow)) {
  Set(reached_, layer_.front());
}

bool ReferenceSearch::Reached(BoardBits arrangement) const {
  return arrangement <= kAllCells && Test(reached_, arrangement);
}

bool ReferenceSearch::NextLayer() {
  if (unreached_ == 0 || looks_.Stopped()) return false;
  next_.clear();
  const std::uint64_t layer = layer_.size();
  const bool inwards = layer * kInwardsLeftShare > unreached_ && layer * kInwardsScanShare > total_;
  if (!(inwards ? CollectUnreachedNeighbours() : ExpandLayer())) return false;
  if (next_.empty()) return false;
  std::swap(layer_, next_);
  unreached_ -= layer_.size();
  ++distance_;
  if (unreached_ == 0) looks_.Done(total_);
  return true;
}

bool ReferenceSearch::Checkpoint() { return looks_.GoOn(total_ - unreached_ + next_.size(), total_); }

bool ReferenceSearch::ExpandLayer() {
  for (std::size_t start = 0; start < layer_.size(); start += kRun) {
    if (!Checkpoint()) return false;
    const std::size_t end = std::min(layer_.size(), start + kRun);
    for (std::size_t i = start; i < end; ++i) {
      AnyPush(layer_[i], [this](BoardBits next) {
        if (!TestAndSet(reached_, next)) next_.push_back(next);
        return false;
      });
    }
  }
  return true;
}

bool ReferenceSearch::CollectUnreachedNeighbours() {
  frontier_.assign(kMaskCount / kWordBits, 0);
  for (const BoardBits board : layer_) Set(frontier_, board);
  BoardBits board = (BoardBits{1} << pieces_) - 1;
  for (std::uint64_t left = total_; left > 0;) {
    if (!Checkpoint()) return false;
    const std::uint64_t run = std::min<std::uint64_t>(left, kRun);
    for (std::uint64_t i = 0; i < run; ++i, board = NextWithSameCount(board)) {
      if (Test(reached_, board)) continue;
      if (AnyPush(board, [this](BoardBits next) { return Test(frontier_, next); })) next_.push_back(board);
    }
    left -= run;
  }
  for (const BoardBits found : next_) Set(reached_, found);
  return true;
}

std::optional<std::vector<Difficulty>> ReferenceMeasureDifficulties(BoardBits goal, std::span<const BoardBits> froms,
                                                                    const Follow& follow) {
  ReferenceSearch search(goal, follow);
  return MeasureLayers(search, froms);
}

std::vector<std::int16_t> ReferenceShortestPushes(BoardBits from, BoardBits goal) {
  ReferenceSearch search(goal);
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
