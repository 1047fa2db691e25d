// Searches over arrangements: how many pushes separate an arrangement from a goal. A push is
// undone by the push of the opposite lane (a row pushed right comes back when pushed left), so
// the fewest pushes from an arrangement to the goal equal the fewest from the goal to it, and one
// breadth-first search from the goal measures every arrangement of its pieces.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "search/board_bits.h"

namespace search {

// The number of arrangements of `pieces` pieces on the board: 25 choose pieces.
std::uint64_t ArrangementCount(int pieces);

// The search, one distance at a time. Layer d holds every arrangement that d pushes, and no
// fewer, separate from the goal; layer 0 is the goal alone.
class PushSearch {
 public:
  explicit PushSearch(BoardBits goal);

  int Distance() const { return distance_; }
  // The arrangements of the current layer, in no particular order.
  std::span<const BoardBits> Layer() const { return layer_; }
  // Whether the arrangement lies in the current layer or an earlier one.
  bool Reached(BoardBits arrangement) const;
  // Moves on to the next layer; false, changing nothing, when every arrangement has been reached.
  bool NextLayer();

 private:
  void ExpandLayer();
  void CollectUnreachedNeighbours();

  int pieces_;
  int distance_ = 0;
  std::uint64_t unreached_;
  std::vector<std::uint64_t> reached_;   // one bit for every 25-bit mask
  std::vector<std::uint64_t> frontier_;  // the current layer as bits, while collecting
  std::vector<BoardBits> layer_;
  std::vector<BoardBits> next_;
};

struct Difficulty {
  std::uint64_t arrangements = 0;  // arrangements reached from the goal
  int worst = 0;                   // the most pushes that any of them needs
  double mean = 0;                 // the mean over all of them, the goal itself included
  std::optional<int> from;         // the pushes that the given arrangement needs, if reached
};

// One full search from the goal; `from` is measured on the way.
Difficulty MeasureDifficulty(BoardBits goal, BoardBits from);

// The selector positions of the fewest pushes that turn `from` into `goal`, in order; empty when
// they are equal or hold different numbers of pieces.
std::vector<std::int16_t> ShortestPushes(BoardBits from, BoardBits goal);

}  // namespace search
