#include "search/measure_all.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "search/push_distance.h"

namespace search {
namespace {

// The items of one goal: a range of the indices sorted by goal.
struct Group {
  std::size_t first = 0;
  std::size_t count = 0;
};

// The difficulties of a goal's items with the figures the atlas holds for its class, and only each
// item's fewest pushes searched for; nothing when there is no atlas, it lacks the class, or when
// stopped.
std::optional<std::vector<Difficulty>> FromAtlas(const Atlas* atlas, BoardBits goal, std::span<const BoardBits> froms,
                                                 const std::stop_token& stop) {
  if (atlas == nullptr) return std::nullopt;
  const std::optional<Difficulty> figures = atlas->Find(goal & kAllCells);
  if (!figures) return std::nullopt;
  std::vector<Difficulty> difficulties(froms.size(), *figures);
  for (std::size_t i = 0; i < froms.size(); ++i) difficulties[i].from = PushDistance(froms[i], goal, stop);
  if (stop.stop_requested()) return std::nullopt;
  return difficulties;
}

}  // namespace

void MeasureAll(std::span<const GoalAndFrom> items, unsigned threads, std::stop_token stop,
                const std::function<void(std::size_t index, const Difficulty& difficulty)>& deliver,
                const std::function<void(std::size_t measured, std::size_t total)>& progress, const Atlas* atlas) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto pieces = [&](std::size_t index) { return std::popcount(items[index].goal & kAllCells); };
  const auto size = [&](std::size_t index) { return ArrangementCount(pieces(index)); };
  // The largest searches first; the same goals side by side.
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
    if (size(a) != size(b)) return size(a) > size(b);
    return (items[a].goal & kAllCells) < (items[b].goal & kAllCells);
  });
  std::vector<Group> groups;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (groups.empty() || (items[order[i]].goal & kAllCells) != (items[order[groups.back().first]].goal & kAllCells))
      groups.push_back({i, 0});
    ++groups.back().count;
  }

  std::atomic<std::size_t> next{0};
  std::mutex handing;
  std::size_t measured = 0;
  const auto work = [&] {
    std::vector<BoardBits> froms;
    while (!stop.stop_requested()) {
      const std::size_t g = next.fetch_add(1);
      if (g >= groups.size()) return;
      const std::span<const std::size_t> indices(order.data() + groups[g].first, groups[g].count);
      froms.clear();
      for (const std::size_t index : indices) froms.push_back(items[index].from);
      const BoardBits goal = items[indices.front()].goal;
      std::optional<std::vector<Difficulty>> difficulties = FromAtlas(atlas, goal, froms, stop);
      if (!difficulties) difficulties = MeasureDifficulties(goal, froms, {stop, {}});
      if (!difficulties) return;
      const std::lock_guard lock(handing);
      for (std::size_t i = 0; i < indices.size(); ++i) deliver(indices[i], (*difficulties)[i]);
      measured += indices.size();
      if (progress) progress(measured, items.size());
    }
  };
  std::vector<std::jthread> workers;
  const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), groups.size());
  for (std::size_t i = 0; i < count; ++i) workers.emplace_back(work);
}

}  // namespace search
