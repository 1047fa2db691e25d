/*
 * Runs the bitmap search from a goal and turns its layers into figures or a shortest way.
 * FollowLooks rations the search's looks at the caller's stop token and progress callback between
 * runs of work. ShortestPushes grows layers from the goal until `from` is reached, then walks
 * back.
 */
#include "search/push_search.h"

#include <bit>
#include <utility>

#include "search/bitmap_search.h"
#include "search/measure_layers.h"

namespace search {

FollowLooks::FollowLooks(Follow follow)
    : follow_(std::move(follow)), lastProgress_(std::chrono::steady_clock::now() - kProgressInterval) {}

bool FollowLooks::GoOn(std::uint64_t reached, std::uint64_t total) {
  // Stopping is checked first and kept in stopped_, so a stopped search reports no more progress.
  if (follow_.stop.stop_requested()) {
    stopped_ = true;
    return false;
  }
  if (follow_.progress) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastProgress_ >= kProgressInterval) {
      lastProgress_ = now;
      follow_.progress(reached, total);
    }
  }
  return true;
}

void FollowLooks::Done(std::uint64_t total) const {
  if (follow_.progress) follow_.progress(total, total);
}

std::uint64_t ArrangementCount(int pieces) {
  if (pieces < 0 || pieces > kCellCount) return 0;
  std::uint64_t count = 1;
  // After step i, count is C(25 - pieces + i, i), so each division is exact; for 2 pieces: 1·24/1
  // = 24, then 24·25/2 = 300.
  for (int i = 1; i <= pieces; ++i)
    count = count * static_cast<std::uint64_t>(kCellCount - pieces + i) / static_cast<std::uint64_t>(i);
  return count;
}

Difficulty MeasureDifficulty(BoardBits goal, BoardBits from) { return *MeasureDifficulty(goal, from, {}); }

std::optional<Difficulty> MeasureDifficulty(BoardBits goal, BoardBits from, const Follow& follow) {
  std::optional<std::vector<Difficulty>> measured = MeasureDifficulties(goal, std::span(&from, 1), follow);
  if (!measured) return std::nullopt;
  return std::move(measured->front());
}

std::optional<std::vector<Difficulty>> MeasureDifficulties(BoardBits goal, std::span<const BoardBits> froms,
                                                           const Follow& follow) {
  BitmapSearch search(goal, follow);
  return MeasureLayers(search, froms);
}

std::vector<std::int16_t> ShortestPushes(BoardBits from, BoardBits goal) { return *ShortestPushes(from, goal, {}); }

std::optional<std::vector<std::int16_t>> ShortestPushes(BoardBits from, BoardBits goal, const Follow& follow) {
  if (follow.stop.stop_requested()) return std::nullopt;
  // Bits beyond the board in `from`, or another piece count, leave no way.
  if (from > kAllCells || std::popcount(from) != std::popcount(goal & kAllCells)) return std::vector<std::int16_t>{};
  BitmapSearch search(goal, follow, true);
  while (!search.Reached(from))
    if (!search.NextLayer()) return search.Stopped() ? std::nullopt : std::optional(std::vector<std::int16_t>{});
  return search.WayBack(from);
}

}  // namespace search
