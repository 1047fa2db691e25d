/*
 * Draws a goal pattern as a square pixmap of grid lines with filled or empty cells. Icon keeps one
 * icon per goal in a hash, so each pattern is drawn only the first time it is asked for.
 */
#include "app/pattern_icon.h"

#include <QPainter>

#include "app/chart_style.h"
#include "model/stage.h"

namespace designer {
namespace {

constexpr int kCell = PatternIcons::kCellPixels;
const QColor kGridColour(200, 200, 200);
const QColor kEmptyColour(245, 245, 245);

QIcon Draw(search::BoardBits goal) {
  QPixmap picture(PatternIcons::kSide, PatternIcons::kSide);
  picture.fill(kGridColour);
  QPainter painter(&picture);
  for (int row = 1; row <= game::kBoardSize; ++row)
    for (int column = 1; column <= game::kBoardSize; ++column) {
      const bool filled = (goal & CellBit(row, column)) != 0;
      // Each cell starts one pixel past the lines before it: with kCell 5, column 2 begins at x =
      // 1 + 1 * 6 = 7 and row 1 at y = 1.
      painter.fillRect(1 + (column - 1) * (kCell + 1), 1 + (row - 1) * (kCell + 1), kCell, kCell,
                       filled ? kMeanColour : kEmptyColour);
    }
  painter.end();
  QIcon icon(picture);
  icon.addPixmap(picture, QIcon::Selected);
  return icon;
}

}  // namespace

QIcon PatternIcons::Icon(search::BoardBits goal) {
  auto found = icons_.find(goal);
  if (found == icons_.end()) found = icons_.insert(goal, Draw(goal));
  return *found;
}

}  // namespace designer
