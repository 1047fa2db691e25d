// The state of the main window: every field the game keeps, in one plain structure that the
// window owns for its whole life.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/cell_grid.h"

namespace game {

constexpr std::int16_t kNoSlide = -1;
constexpr std::int16_t kMaxMoveCount = 32767;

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
