#include "gameplay/board.h"

namespace game {

void ResetBoard(Form1Fields& f) {
  f.GoalCells.Fill(0);
  f.BoardCells.Fill(0);
  f.TearTicks.Fill(0);
  f.SlideX.Fill(0);
  f.SlideY.Fill(0);
  f.SlideLine = kNoSlide;
  f.SlideStep = kNoSlide;
  f.TickCount = 0;
  f.Cleared = kFalse;
  f.MoveCount = 0;
}

std::int16_t CheckSolved(const Form1Fields& f) { return f.BoardCells == f.GoalCells ? kTrue : kFalse; }

namespace {

// Moves every value of a line one place towards `first`'s end; the value at `first` re-enters
// at the other end. `at(i)` names cell i (1 to 5) of the line, counted from that end.
template <class At>
void RotateTowardsFirst(At at) {
  const std::int16_t kept = at(1);
  for (int i = 1; i < kBoardSize; ++i) at(i) = at(i + 1);
  at(kBoardSize) = kept;
}

}  // namespace

void ShiftRowLeft(Form1Fields& f, std::int16_t row) {
  RotateTowardsFirst([&](int i) -> std::int16_t& { return f.BoardCells(row, i); });
}

void ShiftRowRight(Form1Fields& f, std::int16_t row) {
  RotateTowardsFirst([&](int i) -> std::int16_t& { return f.BoardCells(row, kBoardSize + 1 - i); });
}

void ShiftColumnUp(Form1Fields& f, std::int16_t column) {
  RotateTowardsFirst([&](int i) -> std::int16_t& { return f.BoardCells(i, column); });
}

void ShiftColumnDown(Form1Fields& f, std::int16_t column) {
  RotateTowardsFirst([&](int i) -> std::int16_t& { return f.BoardCells(kBoardSize + 1 - i, column); });
}

}  // namespace game
