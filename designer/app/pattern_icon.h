// The small picture of a pattern that the stage list shows: the 5 x 5 cells as squares, the goal
// cells filled. Drawn once per pattern and kept, since a set repeats few patterns many times over
// and the list asks again at every paint. A selected row shows it untinted, as clear as the others.
#pragma once

#include <QHash>
#include <QIcon>

#include "gameplay/cell_grid.h"
#include "search/board_bits.h"

namespace designer {

class PatternIcons {
 public:
  // Each cell a square of kCellPixels, a line of one pixel between cells and around them.
  static constexpr int kCellPixels = 5;
  static constexpr int kSide = game::kBoardSize * (kCellPixels + 1) + 1;

  QIcon Icon(search::BoardBits goal);

 private:
  QHash<search::BoardBits, QIcon> icons_;
};

}  // namespace designer
