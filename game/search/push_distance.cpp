#include "search/push_distance.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace search {
namespace {

// One bit for every 25-bit mask, all clear. calloc's pages are the system's zero pages until
// written, so a search holds only the pages it reaches.
struct FreeBitmap {
  void operator()(std::uint64_t* words) const {
    std::free(words);  // NOLINT(cppcoreguidelines-owning-memory): calloc's block, which the unique_ptr owns
  }
};
using Bitmap = std::unique_ptr<std::uint64_t[], FreeBitmap>;

Bitmap ClearBitmap() {
  Bitmap bitmap(static_cast<std::uint64_t*>(std::calloc((std::size_t{1} << kCellCount) / 64, sizeof(std::uint64_t))));
  if (!bitmap) throw std::bad_alloc();
  return bitmap;
}

// The bitmaps of searches that have ended, every bit clear again, for the next search on any
// thread: a page reached the first time costs a page fault, which takes longer than most searches.
class BitmapPool {
 public:
  Bitmap Take() {
    {
      const std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        Bitmap taken = std::move(free_.back());
        free_.pop_back();
        return taken;
      }
    }
    return ClearBitmap();
  }
  void Give(Bitmap bitmap) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(bitmap));
  }

 private:
  std::mutex mutex_;
  std::vector<Bitmap> free_;
};

BitmapPool& Pool() {
  static BitmapPool pool;
  return pool;
}

// The arrangements one side has reached, as bits and as its layers, [d] those d pushes from its
// start. Every bit it sets it clears again before its bitmap goes back to the pool.
class Side {
 public:
  explicit Side(BoardBits start) : reached_(Pool().Take()), layers_{{start}} { Reach(start); }
  ~Side() {
    for (const std::vector<BoardBits>& layer : layers_) Clear(layer);
    Pool().Give(std::move(reached_));
  }
  Side(const Side&) = delete;
  Side& operator=(const Side&) = delete;

  bool Reached(BoardBits board) const { return (reached_[board / 64] >> (board % 64) & 1) != 0; }
  void Reach(BoardBits board) { reached_[board / 64] |= std::uint64_t{1} << (board % 64); }
  void Clear(const std::vector<BoardBits>& boards) {
    for (const BoardBits board : boards) reached_[board / 64] &= ~(std::uint64_t{1} << (board % 64));
  }
  const std::vector<BoardBits>& Last() const { return layers_.back(); }
  void Add(std::vector<BoardBits> layer) { layers_.push_back(std::move(layer)); }

  // The arrangements from `board`, one of the last layer, back to the start. Each layer is cleared
  // as the way leaves it, so that a neighbour still reached lies one layer nearer.
  std::vector<BoardBits> WayBack(BoardBits board) {
    std::vector<BoardBits> way{board};
    for (; layers_.size() > 1; layers_.pop_back()) {
      Clear(layers_.back());
      for (std::int16_t position = 0; position < game::kSelectorPositions; ++position) {
        const BoardBits nearer = Pushed(board, position);
        if (Reached(nearer)) {
          board = nearer;
          break;
        }
      }
      way.push_back(board);
    }
    return way;
  }

 private:
  Bitmap reached_;
  std::vector<std::vector<BoardBits>> layers_;
};

// A push that turns one arrangement into its neighbour.
std::int16_t PushBetween(BoardBits board, BoardBits neighbour) {
  std::int16_t position = 0;
  while (Pushed(board, position) != neighbour) ++position;
  return position;
}

// How often a layer's expansion looks at the stop token, in arrangements.
constexpr std::size_t kStopLookInterval = 4096;

// The arrangements of a shortest way from `from` to `goal`, both included; nothing when there is
// none or when stopped.
std::optional<std::vector<BoardBits>> ShortestWay(BoardBits from, BoardBits goal, const std::stop_token& stop) {
  from &= kAllCells;
  goal &= kAllCells;
  if (std::popcount(from) != std::popcount(goal)) return std::nullopt;
  if (from == goal) return std::vector<BoardBits>{from};
  Side ends[2] = {Side(from), Side(goal)};
  // Both sides hold every arrangement within their distance and have not met: the first
  // arrangement of the next layer that the other side holds lies on a shortest way, in the other
  // side's last layer.
  for (;;) {
    const bool fromNear = ends[0].Last().size() <= ends[1].Last().size();
    Side& near = ends[fromNear ? 0 : 1];
    Side& far = ends[fromNear ? 1 : 0];
    std::vector<BoardBits> next;
    std::size_t looked = 0;
    for (const BoardBits board : near.Last()) {
      if (++looked % kStopLookInterval == 0 && stop.stop_requested()) {
        near.Clear(next);
        return std::nullopt;
      }
      for (std::int16_t position = 0; position < game::kSelectorPositions; ++position) {
        const BoardBits pushed = Pushed(board, position);
        if (far.Reached(pushed)) {
          near.Clear(next);
          std::vector<BoardBits> way = ends[0].WayBack(fromNear ? board : pushed);
          std::ranges::reverse(way);
          std::ranges::copy(ends[1].WayBack(fromNear ? pushed : board), std::back_inserter(way));
          return way;
        }
        if (!near.Reached(pushed)) {
          near.Reach(pushed);
          next.push_back(pushed);
        }
      }
    }
    if (next.empty() || stop.stop_requested()) {
      near.Clear(next);
      return std::nullopt;
    }
    near.Add(std::move(next));
  }
}

}  // namespace

std::optional<int> PushDistance(BoardBits from, BoardBits goal, const std::stop_token& stop) {
  const std::optional<std::vector<BoardBits>> way = ShortestWay(from, goal, stop);
  if (!way) return std::nullopt;
  return static_cast<int>(way->size() - 1);
}

std::optional<std::vector<std::int16_t>> MeetingPushes(BoardBits from, BoardBits goal, const std::stop_token& stop) {
  const std::optional<std::vector<BoardBits>> way = ShortestWay(from, goal, stop);
  if (stop.stop_requested()) return std::nullopt;
  std::vector<std::int16_t> pushes;
  if (way)
    for (std::size_t i = 1; i < way->size(); ++i) pushes.push_back(PushBetween((*way)[i - 1], (*way)[i]));
  return pushes;
}

}  // namespace search
