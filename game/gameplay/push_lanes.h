// The lanes around the board: which line a push from each selector position moves, and which way.
// Positions 0 to 19 run counter-clockwise around the board; a push moves its line one cell away
// from the selector.
#pragma once

#include <cstdint>

namespace game {

constexpr int kSelectorPositions = 20;

enum class Push { RowRight, ColumnUp, RowLeft, ColumnDown };

constexpr Push PushOf(std::int16_t position) {
  if (position < 5) return Push::RowRight;
  if (position < 10) return Push::ColumnUp;
  if (position < 15) return Push::RowLeft;
  return Push::ColumnDown;
}

// The row or column, 1 to 5, that a push from the position moves.
constexpr std::int16_t LineOf(std::int16_t position) {
  switch (PushOf(position)) {
    case Push::RowRight: return static_cast<std::int16_t>(position + 1);
    case Push::ColumnUp: return static_cast<std::int16_t>(position - 4);
    case Push::RowLeft: return static_cast<std::int16_t>(15 - position);
    case Push::ColumnDown: break;
  }
  return static_cast<std::int16_t>(20 - position);
}

}  // namespace game
