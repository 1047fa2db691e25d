// Searches over arrangements: how many pushes separate an arrangement from a goal. A push is
// undone by the push of the opposite lane (a row pushed right comes back when pushed left), so
// the fewest pushes from an arrangement to the goal equal the fewest from the goal to it, and one
// breadth-first search from the goal measures every arrangement of its pieces. The functions here
// run the bitmap search (bitmap_search.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "search/board_bits.h"

namespace search {

// The number of arrangements of `pieces` pieces on the board: 25 choose pieces.
std::uint64_t ArrangementCount(int pieces);

// How a caller on another thread stops a search and follows it. The searching thread looks at
// both between layers and at short steps within a layer, so a stop takes effect within
// milliseconds even in the largest layers.
struct Follow {
  std::stop_token stop;
  // Arrangements reached so far, of all there are of the goal's pieces: called from the searching
  // thread at most every kProgressInterval, and once more when the search has reached them all.
  std::function<void(std::uint64_t reached, std::uint64_t total)> progress;
};

constexpr std::chrono::milliseconds kProgressInterval{100};

// A search's looks at the caller's Follow, between runs of its work: whether it was asked to stop,
// and progress when due, the first look at once so that a caller sees the search start.
class FollowLooks {
 public:
  explicit FollowLooks(Follow follow);
  // Whether to go on with `reached` of `total` arrangements reached; once false, Stopped().
  bool GoOn(std::uint64_t reached, std::uint64_t total);
  // Every arrangement is reached.
  void Done(std::uint64_t total) const;
  bool Stopped() const { return stopped_; }

 private:
  Follow follow_;
  bool stopped_ = false;
  std::chrono::steady_clock::time_point lastProgress_;
};

struct Difficulty {
  std::uint64_t arrangements = 0;         // arrangements reached from the goal
  int worst = 0;                          // the most pushes that any of them needs
  double mean = 0;                        // the mean over all of them, the goal itself included
  std::optional<int> from;                // the pushes that the given arrangement needs, if reached
  std::vector<std::uint64_t> layerSizes;  // [d]: the arrangements that need exactly d pushes
};

// One full search from the goal; `from` is measured on the way.
Difficulty MeasureDifficulty(BoardBits goal, BoardBits from);
// The same, stoppable and followed; nothing when stopped.
std::optional<Difficulty> MeasureDifficulty(BoardBits goal, BoardBits from, const Follow& follow);
// One search for several arrangements of the same goal: a Difficulty for each, in their order,
// which differ only in `from`. Nothing when stopped.
std::optional<std::vector<Difficulty>> MeasureDifficulties(BoardBits goal, std::span<const BoardBits> froms,
                                                           const Follow& follow = {});

// The selector positions of the fewest pushes that turn `from` into `goal`, in order; empty when
// they are equal or hold different numbers of pieces.
std::vector<std::int16_t> ShortestPushes(BoardBits from, BoardBits goal);
// The same, stoppable and followed; nothing when stopped.
std::optional<std::vector<std::int16_t>> ShortestPushes(BoardBits from, BoardBits goal, const Follow& follow);

}  // namespace search
