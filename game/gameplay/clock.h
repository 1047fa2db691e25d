// The 20 ms clock's decisions: the divider, the tear counters, when to redraw, and when a solved
// board leads to the stage completion.
#pragma once

#include "gameplay/form1_fields.h"

namespace game {

constexpr std::int16_t kTearTicksMax = 10;

enum class TickOutcome {
  Nothing,         // nothing moved: no redraw
  Redraw,          // draw the scene once
  CompleteStage,   // the board is solved: show the stage-clear dialog, then the next stage
};

TickOutcome ClockTick(Form1Fields& f);

}  // namespace game
