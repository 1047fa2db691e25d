// The first search over arrangements, kept as the reference that the bitmap search is tested and
// timed against: each layer a list of masks, expanded outwards push by push while it is small and
// found inwards by a scan over every arrangement once it is large.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "search/push_search.h"

namespace search {

// The search, one distance at a time. Layer d holds every arrangement that d pushes, and no
// fewer, separate from the goal; layer 0 is the goal alone.
class ReferenceSearch {
 public:
  explicit ReferenceSearch(BoardBits goal, Follow follow = {});

  int Distance() const { return distance_; }
  std::uint64_t LayerSize() const { return layer_.size(); }
  // The arrangements of the current layer, in no particular order.
  std::span<const BoardBits> Layer() const { return layer_; }
  // Whether the arrangement lies in the current layer or an earlier one.
  bool Reached(BoardBits arrangement) const;
  // Moves on to the next layer; false when every arrangement has been reached, or when the search
  // was stopped (which Stopped() tells): a stopped search goes no further.
  bool NextLayer();
  bool Stopped() const { return looks_.Stopped(); }

 private:
  // Each collects the next layer; false when the search was stopped.
  bool ExpandLayer();
  bool CollectUnreachedNeighbours();
  // Between two runs of 64 K arrangements: tells whether to go on, and reports progress when due.
  bool Checkpoint();

  int pieces_;
  int distance_ = 0;
  std::uint64_t total_;
  std::uint64_t unreached_;
  std::vector<std::uint64_t> reached_;   // one bit for every 25-bit mask
  std::vector<std::uint64_t> frontier_;  // the current layer as bits, while collecting
  std::vector<BoardBits> layer_;
  std::vector<BoardBits> next_;
  FollowLooks looks_;
};

// The same figures and fewest pushes as the functions of push_search.h, by this search.
std::optional<std::vector<Difficulty>> ReferenceMeasureDifficulties(BoardBits goal, std::span<const BoardBits> froms,
                                                                    const Follow& follow = {});
std::vector<std::int16_t> ReferenceShortestPushes(BoardBits from, BoardBits goal);

}  // namespace search
