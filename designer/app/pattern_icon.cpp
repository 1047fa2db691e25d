#include "app/pattern_icon.h"

#include <QPainter>

#include "app/chart_style.h"

namespace designer {
namespace {

constexpr int kCell = PatternIcons::kCellPixels;
const QColor kGridColour(200, 200, 200);
const QColor kEmptyColour(245, 245, 245);

QPixmap Draw(search::BoardBits goal) {
  QPixmap icon(PatternIcons::kSide, PatternIcons::kSide);
  icon.fill(kGridColour);
  QPainter painter(&icon);
  for (int row = 0; row < game::kBoardSize; ++row)
    for (int column = 0; column < game::kBoardSize; ++column) {
      const bool filled = goal >> (game::kBoardSize * row + column) & 1;
      painter.fillRect(1 + column * (kCell + 1), 1 + row * (kCell + 1), kCell, kCell,
                       filled ? kMeanColour : kEmptyColour);
    }
  return icon;
}

}  // namespace

QPixmap PatternIcons::Icon(search::BoardBits goal) {
  auto found = icons_.find(goal);
  if (found == icons_.end()) found = icons_.insert(goal, Draw(goal));
  return *found;
}

}  // namespace designer
