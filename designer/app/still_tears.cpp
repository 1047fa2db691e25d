/*
 * Walks every board cell, 1-based in row and column, and sets its tear counter by whether a piece
 * rests on a goal there.
 */
#include "app/still_tears.h"

#include "gameplay/form1_fields.h"

namespace designer {

void SettleTears(game::Form1Fields& fields) {
  for (int r = 1; r <= game::kBoardSize; ++r) {
    for (int c = 1; c <= game::kBoardSize; ++c) {
      std::int16_t& ticks = fields.TearTicks(r, c);
      // A piece already weeping keeps its counter; only a zero becomes kStillTearTicks.
      const bool rests = fields.BoardCells(r, c) == game::kTrue && fields.GoalCells(r, c) == game::kTrue;
      if (!rests)
        ticks = 0;
      else if (ticks == 0)
        ticks = kStillTearTicks;
    }
  }
}

}  // namespace designer
