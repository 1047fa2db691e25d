// Measuring many stages at once on several threads, as the checker does for a whole stage file
// and the designer for the set it shows. Results are handed over as each is measured and kept
// nowhere else, so the memory is that of the searches running at once: each holds a bit for
// every 25-bit mask (4 MiB) and its layers.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <stop_token>

#include "search/atlas.h"
#include "search/push_search.h"

namespace search {

struct GoalAndFrom {
  BoardBits goal = 0;
  BoardBits from = 0;
};

// Measures the difficulty of every goal with its `from`, on `threads` worker threads (at least
// one), and returns when all are measured or once `stop` is requested, which ends the running
// searches within milliseconds. Items of the same goal share one search. The largest searches
// start first, so that none is left running alone at the end.
//
// `deliver` receives each item's index and difficulty once, as it is measured; then `progress`
// the number of items measured so far, of all. Both are called from the worker threads, one call
// at a time; nothing is delivered for items not measured when stopped.
//
// With an atlas, an item whose goal's class it holds takes its figures from there, and only the
// fewest pushes of its `from` are searched for (PushDistance); the difficulty is the same.
void MeasureAll(std::span<const GoalAndFrom> items, unsigned threads, std::stop_token stop,
                const std::function<void(std::size_t index, const Difficulty& difficulty)>& deliver,
                const std::function<void(std::size_t measured, std::size_t total)>& progress = {},
                const Atlas* atlas = nullptr);

}  // namespace search
