#include "search/push_distance.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace search {
namespace {

// The arrangements one side has reached, one bit for every 25-bit mask, and its last layer.
struct Side {
  std::vector<std::uint64_t> reached = std::vector<std::uint64_t>((std::size_t{1} << kCellCount) / 64);
  std::vector<BoardBits> layer;
  int distance = 0;

  explicit Side(BoardBits start) : layer{start} { Reach(start); }
  bool Reached(BoardBits board) const { return (reached[board / 64] >> (board % 64) & 1) != 0; }
  void Reach(BoardBits board) { reached[board / 64] |= std::uint64_t{1} << (board % 64); }
};

}  // namespace

std::optional<int> PushDistance(BoardBits from, BoardBits goal) {
  from &= kAllCells;
  goal &= kAllCells;
  if (std::popcount(from) != std::popcount(goal)) return std::nullopt;
  if (from == goal) return 0;
  Side ends[2] = {Side(from), Side(goal)};
  // Both sides hold every arrangement within their distance and have not met: the first
  // arrangement of the next layer that the other side holds lies on a shortest way.
  for (;;) {
    Side& near = ends[0].layer.size() <= ends[1].layer.size() ? ends[0] : ends[1];
    const Side& far = &near == &ends[0] ? ends[1] : ends[0];
    std::vector<BoardBits> next;
    for (const BoardBits board : near.layer) {
      for (std::int16_t position = 0; position < game::kSelectorPositions; ++position) {
        const BoardBits pushed = Pushed(board, position);
        if (far.Reached(pushed)) return near.distance + 1 + far.distance;
        if (!near.Reached(pushed)) {
          near.Reach(pushed);
          next.push_back(pushed);
        }
      }
    }
    if (next.empty()) return std::nullopt;
    near.layer = std::move(next);
    ++near.distance;
  }
}

}  // namespace search
