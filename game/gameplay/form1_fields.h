// The state of the main window: every field the game keeps, in one plain structure that the
// window owns for its whole life.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// Flags are -1 for true and 0 for false, and piece grids use the same two values.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

constexpr int kBoardSize = 5;
constexpr std::int16_t kNoSlide = -1;
constexpr std::int16_t kMaxMoveCount = 32767;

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

struct Form1Fields {
  CellGrid GoalCells;          // -1 where a piece must stand
  CellGrid BoardCells;         // -1 where a piece stands
  CellGrid TearTicks;          // tear animation counter of a piece resting on a goal cell, 0 to 10
  std::int16_t CursorPos = 0;  // selector position 0 to 19
  std::int16_t SlideLine = 0;  // selector position of the line sliding, or -1
  std::int16_t SlideStep = 0;  // 1 to 4 while a slide runs, or -1
  CellGrid SlideX;             // drawing offsets of a sliding line, pixels
  CellGrid SlideY;
  std::string AppDir;  // the program's folder, ending in a separator
  std::int16_t StageNo = 0;
  std::int16_t StageCount = 0;
  std::int16_t Cleared = 0;
  std::int16_t MoveCount = 0;
  std::int16_t TickCount = 0;

  bool operator==(const Form1Fields&) const = default;
};

}  // namespace game
