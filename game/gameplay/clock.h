// The 20 ms clock's decisions: the divider, the tear counters, when to redraw, and when a solved
// board leads to the stage completion; and which coming ticks can change anything, so that the
// window can sleep through the others.
#pragma once

#include <cstdint>
#include <optional>

#include "gameplay/form1_fields.h"

namespace game {

// The clock's period: the unit of every animation.
constexpr int kTickMilliseconds = 20;

constexpr std::int16_t kTearTicksMax = 10;

enum class TickOutcome {
  Nothing,        // nothing moved: no redraw
  Redraw,         // draw the scene once
  CompleteStage,  // the board is solved: show the stage-clear dialog, then the next stage
};

TickOutcome ClockTick(Form1Fields& f);

// How many ticks from now the first tick comes that can change anything but the divider
// TickCount: the next one while a slide runs; the next third tick while the board is solved, a
// piece rests on a goal cell or a tear counter is still to stop; none otherwise.
std::optional<std::int64_t> TicksUntilChange(const Form1Fields& f);

// Passes `ticks` ticks that change nothing but the divider, as that many ClockTick calls would:
// fewer than TicksUntilChange gives.
void PassQuietTicks(Form1Fields& f, std::int64_t ticks);

}  // namespace game
