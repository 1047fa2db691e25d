// The board model's operations. The four shifts are the only way pieces move.
#pragma once

#include "gameplay/form1_fields.h"

namespace game {

// Clears the board, the animation counters and the slide; keeps the selector, the stage and AppDir.
void ResetBoard(Form1Fields& f);

// -1 when BoardCells equals GoalCells in all 25 cells, else 0.
std::int16_t CheckSolved(const Form1Fields& f);

// Rotate one line (1 to 5) of BoardCells by one cell with wrap-around.
void ShiftRowLeft(Form1Fields& f, std::int16_t row);
void ShiftRowRight(Form1Fields& f, std::int16_t row);
void ShiftColumnUp(Form1Fields& f, std::int16_t column);
void ShiftColumnDown(Form1Fields& f, std::int16_t column);

}  // namespace game
