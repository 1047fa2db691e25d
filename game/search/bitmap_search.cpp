#include "search/bitmap_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <utility>

#include "search/bitmap_kernel.h"
#include "search/cross_layout.h"

namespace search {

using bitmap::kWordCount;
using bitmap::Word;

namespace {

// Blocks a kernel computes between two looks at the caller's stop and progress, and positions
// searched outwards between two: well under a millisecond each.
constexpr std::size_t kChunkBlocks = 2048;
constexpr std::size_t kRun = std::size_t{1} << 14;

// On cache lines, which the wide kernels load whole.
constexpr std::align_val_t kLine{64};
struct FreeBitmap {
  void operator()(Word* words) const { ::operator delete[](words, kLine); }
};
using Bitmap = std::unique_ptr<Word[], FreeBitmap>;

Bitmap ZeroBitmap() { return Bitmap(new (kLine) Word[kWordCount]()); }

bool Test(const Word* bits, std::uint32_t position) { return (bits[position / 64] >> (position % 64) & 1) != 0; }
void Set(Word* bits, std::uint32_t position) { bits[position / 64] |= Word{1} << (position % 64); }

// Calls visit with the arrangement after each of the twenty pushes, the positions as constants so
// that each push compiles to a few bit operations.
template <class Visit>
void EveryPush(BoardBits board, Visit&& visit) {
  [&]<std::size_t... kPosition>(std::index_sequence<kPosition...>) {
    (visit(Pushed(board, static_cast<std::int16_t>(kPosition))), ...);
  }
  (std::make_index_sequence<game::kSelectorPositions>{});
}

struct KernelInfo {
  bitmap::LayerKernel layer;
  bool mirrors;                        // whether the kernel computes one block of each set of mirror images
  const bitmap::Positions* positions;  // where the kernel keeps each arrangement
  // Layers up to this size are searched outwards: their pushes cost less than a kernel's pass
  // over the whole bitmaps.
  std::uint64_t outwardsLimit;
};

KernelInfo InfoOf(Kernel kernel) {
  switch (kernel) {
    case Kernel::Avx2: return {bitmap::Avx2Layer, false, &bitmap::kWordPositions, 15'000};
    case Kernel::Avx512: return {bitmap::Avx512Layer, true, &bitmap::cross::kPositions, 3'000};
    case Kernel::Portable: break;
  }
  return {bitmap::PortableLayer, false, &bitmap::kWordPositions, 25'000};
}

}  // namespace

// All zero while no search holds them.
struct BitmapSearch::Bitmaps {
  Bitmap reached = ZeroBitmap(), frontier = ZeroBitmap(), next = ZeroBitmap();
  // [d % 3] for d % 3 of 0 and 1: the arrangements d pushes away; made on the first search that
  // walks back.
  std::array<Bitmap, 2> labels;
  bool taken = false;
};

namespace {

BitmapSearch::Bitmaps& ThreadBitmaps() {
  thread_local BitmapSearch::Bitmaps bitmaps;
  return bitmaps;
}

}  // namespace

BitmapSearch::BitmapSearch(BoardBits goal, Follow follow, bool wayBack, Kernel kernel)
    : goal_(goal & kAllCells),
      pieces_(std::popcount(goal_)),
      total_(ArrangementCount(pieces_)),
      unreached_(total_ - 1),
      looks_(std::move(follow)),
      wayBack_(wayBack),
      kernel_(kernel),
      positions_(InfoOf(kernel).positions),
      bitmaps_(&ThreadBitmaps()),
      visited_{positions_->PositionOf(goal_)} {
  if (bitmaps_->taken) {
    own_ = std::make_unique<Bitmaps>();
    bitmaps_ = own_.get();
  }
  bitmaps_->taken = true;
  if (wayBack_)
    for (Bitmap& label : bitmaps_->labels)
      if (!label) label = ZeroBitmap();
  Set(bitmaps_->reached.get(), visited_.front());
  Set(bitmaps_->frontier.get(), visited_.front());
  if (wayBack_) Set(bitmaps_->labels[0].get(), visited_.front());
}

BitmapSearch::~BitmapSearch() {
  Bitmaps& b = *bitmaps_;
  const std::array<Word*, 5> all = {b.reached.get(), b.frontier.get(), b.next.get(), b.labels[0].get(),
                                    b.labels[1].get()};
  for (Word* bits : all) {
    if (bits == nullptr) continue;
    if (whole_) {
      // Only blocks that can hold arrangements of the pieces have bits set.
      for (std::uint32_t block = 0; block < bitmap::kBlockCount; ++block) {
        const int free = pieces_ - std::popcount(block);
        if (free >= 0 && free <= bitmap::kLaneBits + bitmap::kInWordBits)
          std::fill_n(bits + block * bitmap::kLanes, bitmap::kLanes, Word{0});
      }
    } else {
      for (const std::uint32_t position : visited_) bits[position / 64] = 0;
    }
  }
  b.taken = false;
}

bool BitmapSearch::Reached(BoardBits arrangement) const {
  return arrangement <= kAllCells && Test(bitmaps_->reached.get(), positions_->PositionOf(arrangement));
}

Word* BitmapSearch::NextLabel() const {
  const int label = (distance_ + 1) % 3;
  return wayBack_ && label < 2 ? bitmaps_->labels[static_cast<std::size_t>(label)].get() : nullptr;
}

bool BitmapSearch::NextLayer() {
  if (unreached_ == 0 || looks_.Stopped()) return false;
  const std::uint64_t limit = KernelForEveryLayer() ? 0 : InfoOf(kernel_).outwardsLimit;
  if (!(whole_ || layerSize_ > limit ? Whole() : Outwards())) return false;
  if (layerSize_ == 0) return false;
  std::swap(bitmaps_->frontier, bitmaps_->next);
  unreached_ -= layerSize_;
  ++distance_;
  if (unreached_ == 0) looks_.Done(total_);
  return true;
}

bool BitmapSearch::Checkpoint(std::uint64_t found) { return looks_.GoOn(total_ - unreached_ + found, total_); }

bool BitmapSearch::Outwards() {
  Word* const reached = bitmaps_->reached.get();
  Word* const next = bitmaps_->next.get();
  Word* const label = NextLabel();
  const std::size_t end = visited_.size();
  for (std::size_t i = layerStart_; i < end; ++i) {
    if ((i - layerStart_) % kRun == 0 && !Checkpoint(visited_.size() - end)) return false;
    const BoardBits board = positions_->MaskAt(visited_[i]);
    EveryPush(board, [&](BoardBits pushed) {
      const std::uint32_t position = positions_->PositionOf(pushed);
      if (Test(reached, position)) return;
      Set(reached, position);
      Set(next, position);
      if (label != nullptr) Set(label, position);
      visited_.push_back(position);
    });
  }
  // The frontier becomes the next layer's bitmap: the words of this layer are cleared.
  Word* const frontier = bitmaps_->frontier.get();
  for (std::size_t i = layerStart_; i < end; ++i) frontier[visited_[i] / 64] = 0;
  layerStart_ = end;
  layerSize_ = visited_.size() - end;
  return true;
}

bool BitmapSearch::Whole() {
  whole_ = true;
  const KernelInfo info = InfoOf(kernel_);
  const bitmap::LayerPass pass{bitmaps_->frontier.get(),
                               bitmaps_->reached.get(),
                               bitmaps_->next.get(),
                               NextLabel(),
                               pieces_,
                               info.mirrors ? bitmap::cross::MirrorsOf(goal_) : 0};
  std::uint64_t found = 0;
  for (std::size_t first = 0; first < bitmap::kBlockCount; first += kChunkBlocks) {
    if (!Checkpoint(found)) return false;
    found += info.layer(pass, first, first + kChunkBlocks);
  }
  layerSize_ = found;
  return true;
}

std::vector<std::int16_t> BitmapSearch::WayBack(BoardBits from) const {
  // A neighbour's distance differs by at most one, so among the reached neighbours (none further
  // than this layer) the one nearer is the one whose distance is one less modulo three.
  const auto labelOf = [this](std::uint32_t position) {
    if (Test(bitmaps_->labels[0].get(), position)) return 0;
    return Test(bitmaps_->labels[1].get(), position) ? 1 : 2;
  };
  std::vector<std::int16_t> positions;
  BoardBits board = from;
  for (int distance = labelOf(positions_->PositionOf(board));
       board != goal_ && positions.size() < static_cast<std::size_t>(distance_);) {
    const int nearer = (distance + 2) % 3;
    for (std::int16_t p = 0; p < game::kSelectorPositions; ++p) {
      const BoardBits next = Pushed(board, p);
      const std::uint32_t position = positions_->PositionOf(next);
      if (Test(bitmaps_->reached.get(), position) && labelOf(position) == nearer) {
        positions.push_back(p);
        board = next;
        distance = nearer;
        break;
      }
    }
  }
  return positions;
}

}  // namespace search
