// The figures measured for a stage set: each pattern's worst, mean and arrangements at each
// distance, and each dealt arrangement's fewest pushes. Kept by goal, not by stage, so that a
// result outlives the edits that move or redraw its stages and is found again when a pattern
// comes back.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "search/board_bits.h"
#include "search/measure_all.h"
#include "search/push_search.h"

namespace designer {

// What a search measured of a pattern, whatever the arrangement it was dealt.
struct Figures {
  std::uint64_t arrangements = 0;
  int worst = 0;
  double mean = 0;
  std::vector<std::uint64_t> layerSizes;  // [d]: the arrangements that need exactly d optimal pushes
};

// What a search must measure for the set: a goal and the arrangement dealt for it (`from`), as
// search::MeasureAll takes them.
using FiguresRequest = search::GoalAndFrom;

// A measurement as one number, to find it by.
constexpr std::uint64_t KeyOf(const FiguresRequest& measurement) {
  return std::uint64_t{measurement.goal} << search::kCellCount | measurement.from;
}

class FigureStore {
 public:
  const Figures* Find(search::BoardBits goal) const;
  std::optional<int> Shortest(const FiguresRequest& measurement) const;
  // Both the pattern's figures and the dealt arrangement's fewest pushes are known.
  bool Holds(const FiguresRequest& measurement) const;
  void Keep(const FiguresRequest& measured, const search::Difficulty& difficulty);

 private:
  std::unordered_map<search::BoardBits, Figures> figures_;
  std::unordered_map<std::uint64_t, int> shortest_;  // by KeyOf
};

}  // namespace designer
