#include "gameplay/clock.h"

namespace game {
namespace {

// Advances the tear counter of every piece resting on a goal cell and stops every other one;
// true when a counter moved or stopped, so the scene changed.
bool AdvanceTears(Form1Fields& f) {
  bool changed = false;
  for (int r = 1; r <= kBoardSize; ++r) {
    for (int c = 1; c <= kBoardSize; ++c) {
      std::int16_t& ticks = f.TearTicks(r, c);
      if (f.BoardCells(r, c) == kTrue && f.GoalCells(r, c) == kTrue) {
        ticks = ticks >= kTearTicksMax ? 0 : static_cast<std::int16_t>(ticks + 1);
        changed = true;
      } else {
        changed = changed || ticks != 0;
        ticks = 0;
      }
    }
  }
  return changed;
}

}  // namespace

TickOutcome ClockTick(Form1Fields& f) {
  bool redraw = false;
  ++f.TickCount;
  if (f.TickCount > 2) {
    if (f.Cleared == kTrue) return TickOutcome::CompleteStage;
    f.TickCount = 0;
    redraw = AdvanceTears(f);
  }
  if (f.SlideLine != kNoSlide) redraw = true;
  return redraw ? TickOutcome::Redraw : TickOutcome::Nothing;
}

}  // namespace game
