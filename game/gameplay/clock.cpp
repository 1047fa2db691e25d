#include "gameplay/clock.h"

#include <algorithm>

namespace game {
namespace {

// The divider's period: the tears move, and a solved board completes, on every third tick.
constexpr std::int16_t kDividerPeriod = 3;

bool RestsOnGoal(const Form1Fields& f, int r, int c) {
  return f.BoardCells(r, c) == kTrue && f.GoalCells(r, c) == kTrue;
}

// Advances the tear counter of every piece resting on a goal cell and stops every other one;
// true when a counter moved or stopped, so the scene changed.
bool AdvanceTears(Form1Fields& f) {
  bool changed = false;
  for (int r = 1; r <= kBoardSize; ++r) {
    for (int c = 1; c <= kBoardSize; ++c) {
      std::int16_t& ticks = f.TearTicks(r, c);
      if (RestsOnGoal(f, r, c)) {
        ticks = ticks >= kTearTicksMax ? std::int16_t{0} : static_cast<std::int16_t>(ticks + 1);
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
  if (f.TickCount >= kDividerPeriod) {
    if (f.Cleared == kTrue) return TickOutcome::CompleteStage;
    f.TickCount = 0;
    redraw = AdvanceTears(f);
  }
  if (f.SlideLine != kNoSlide) redraw = true;
  return redraw ? TickOutcome::Redraw : TickOutcome::Nothing;
}

std::optional<std::int64_t> TicksUntilChange(const Form1Fields& f) {
  if (f.SlideLine != kNoSlide) return 1;
  const std::int64_t nextThirdTick = std::max(1, kDividerPeriod - f.TickCount);
  if (f.Cleared == kTrue) return nextThirdTick;
  for (int r = 1; r <= kBoardSize; ++r)
    for (int c = 1; c <= kBoardSize; ++c)
      if (RestsOnGoal(f, r, c) || f.TearTicks(r, c) != 0) return nextThirdTick;
  return std::nullopt;
}

void PassQuietTicks(Form1Fields& f, std::int64_t ticks) {
  f.TickCount = static_cast<std::int16_t>((f.TickCount + ticks) % kDividerPeriod);
}

}  // namespace game
