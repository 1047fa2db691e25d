// A board the designer shows at rest (a drawing, a clear's frames) draws a piece resting on a goal
// cell as the game draws it once the piece has settled there: eye closed, weeping. The game starts
// a piece weeping on its next tear tick; the designer's pictures have no tear ticks, so each piece
// that rests on a goal is given one frame of the game's tear cycle, and every other piece none.
#pragma once

#include "gameplay/form1_fields.h"

namespace designer {

// The tear counter that draws a closed eye with its full tear.
inline constexpr std::int16_t kStillTearTicks = 4;

// Gives each piece on a goal cell that is not weeping yet the still tear, and stops every other
// piece's tears.
void SettleTears(game::Form1Fields& fields);

}  // namespace designer
