// The slide of a pushed line: three frames 12, 24 and 36 pixels out, then the commit that shifts
// the line, counts the move and tests whether the stage is solved. One step per drawn frame.
#pragma once

#include "gameplay/form1_fields.h"

namespace game {

constexpr int kSlideStepPixels = 12;
constexpr std::int16_t kCommitStep = 4;

void AdvanceSlide(Form1Fields& f);

}  // namespace game
