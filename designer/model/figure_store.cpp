/*
 * Caches search results in two maps: figures per goal, and fewest pushes per goal-and-arrangement
 * key from KeyOf; Keep fills them from a Difficulty.
 */
#include "model/figure_store.h"

namespace designer {

const Figures* FigureStore::Find(search::BoardBits goal) const {
  const auto found = figures_.find(goal);
  return found == figures_.end() ? nullptr : &found->second;
}

std::optional<int> FigureStore::Shortest(const FiguresRequest& measurement) const {
  const auto found = shortest_.find(KeyOf(measurement));
  if (found == shortest_.end()) return std::nullopt;
  return found->second;
}

bool FigureStore::Holds(const FiguresRequest& measurement) const {
  return figures_.contains(measurement.goal) && shortest_.contains(KeyOf(measurement));
}

void FigureStore::Keep(const FiguresRequest& measured, const search::Difficulty& difficulty) {
  figures_[measured.goal] = {difficulty.arrangements, difficulty.worst, difficulty.mean, difficulty.layerSizes};
  // Without a from distance only the pattern's figures are kept, so Holds stays false for that
  // measurement.
  if (difficulty.from) shortest_[KeyOf(measured)] = *difficulty.from;
}

}  // namespace designer
