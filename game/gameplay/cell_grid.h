// The board's size and a grid of its cells, for the rules, the tools and the designer alike.
#pragma once

#include <array>
#include <cstdint>

namespace game {

// Flags are -1 for true and 0 for false, and piece grids use the same two values.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

constexpr int kBoardSize = 5;

// A 5 x 5 grid indexed (row, column), both from 1 to 5; row 1 is the top row.
class CellGrid {
 public:
  std::int16_t& operator()(int row, int column) { return cells_[row - 1][column - 1]; }
  std::int16_t operator()(int row, int column) const { return cells_[row - 1][column - 1]; }
  void Fill(std::int16_t value) {
    for (auto& row : cells_) row.fill(value);
  }
  bool operator==(const CellGrid&) const = default;

 private:
  std::array<std::array<std::int16_t, kBoardSize>, kBoardSize> cells_{};
};

}  // namespace game
