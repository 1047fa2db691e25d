// A stage's figures from any search that goes layer by layer from the goal (Distance, LayerSize,
// Reached, NextLayer and Stopped, as BitmapSearch and ReferenceSearch have them).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "search/push_search.h"

namespace search {

template <class Search>
std::optional<std::vector<Difficulty>> MeasureLayers(Search& search, std::span<const BoardBits> froms) {
  Difficulty shared;
  std::vector<std::optional<int>> distances(froms.size());
  std::uint64_t pushes = 0;
  do {
    const std::uint64_t size = search.LayerSize();
    shared.layerSizes.push_back(size);
    shared.arrangements += size;
    pushes += size * static_cast<std::uint64_t>(search.Distance());
    for (std::size_t i = 0; i < froms.size(); ++i)
      if (!distances[i] && search.Reached(froms[i])) distances[i] = search.Distance();
  } while (search.NextLayer());
  if (search.Stopped()) return std::nullopt;
  shared.worst = search.Distance();
  shared.mean = static_cast<double>(pushes) / static_cast<double>(shared.arrangements);
  std::vector<Difficulty> difficulties(froms.size(), shared);
  for (std::size_t i = 0; i < froms.size(); ++i) difficulties[i].from = distances[i];
  return difficulties;
}

}  // namespace search
