/*
 * Runs a push one drawn frame at a time. While SlideStep is below 4, it sets the line's offsets
 * and counts up. At 4, it shifts BoardCells, clears the slide and the offsets, counts the move and
 * records whether the board is solved.
 */
#include "gameplay/slide.h"

#include "gameplay/board.h"
#include "gameplay/push_lanes.h"

namespace game {
namespace {

void Commit(Form1Fields& f) {
  const std::int16_t line = LineOf(f.SlideLine);
  switch (PushOf(f.SlideLine)) {
    case Push::RowRight: ShiftRowRight(f, line); break;
    case Push::ColumnUp: ShiftColumnUp(f, line); break;
    case Push::RowLeft: ShiftRowLeft(f, line); break;
    case Push::ColumnDown: ShiftColumnDown(f, line); break;
  }
  f.SlideStep = kNoSlide;
  f.SlideLine = kNoSlide;
  f.SlideX.Fill(0);
  f.SlideY.Fill(0);
  // The counter stops at its largest value rather than wrapping to a negative count.
  if (f.MoveCount < kMaxMoveCount) ++f.MoveCount;
  // When this sets kTrue, the clock completes the stage on its next third tick.
  f.Cleared = CheckSolved(f);
}

void Animate(Form1Fields& f) {
  const std::int16_t line = LineOf(f.SlideLine);
  // Step 1 gives 12 pixels and step 3 gives 36; the call at step 4 commits instead.
  const auto offset = static_cast<std::int16_t>(kSlideStepPixels * f.SlideStep);
  for (int i = 1; i <= kBoardSize; ++i) {
    switch (PushOf(f.SlideLine)) {
      case Push::RowRight: f.SlideX(line, i) = offset; break;
      // Moves up or left are negative offsets; rows move along x and columns along y.
      case Push::ColumnUp: f.SlideY(i, line) = static_cast<std::int16_t>(-offset); break;
      case Push::RowLeft: f.SlideX(line, i) = static_cast<std::int16_t>(-offset); break;
      case Push::ColumnDown: f.SlideY(i, line) = offset; break;
    }
  }
  ++f.SlideStep;
}

}  // namespace

void AdvanceSlide(Form1Fields& f) {
  // With no slide running, the call does nothing.
  if (f.SlideLine == kNoSlide) return;
  if (f.SlideStep >= kCommitStep)
    Commit(f);
  else
    Animate(f);
}

}  // namespace game
