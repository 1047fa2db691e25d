/*
 * A fixed-size widget for the designer's board. It keeps a copy of the game fields, draws them
 * into an offscreen scene image whenever they are set, and paints that image with a cursor box
 * over one cell, plus a focus frame while it has keyboard focus. Clicks and keys move the cursor
 * and emit CellToggled with a row and column counted from 1. The shown code changes fields_ only
 * through SetFields. The drawing library's colours stay open for the view's lifetime.
 */
#include "app/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "drawlib/scene_geometry.h"
#include "gameplay/board.h"
#include "presentation/drawing_library.h"
#include "presentation/frame_renderer.h"

namespace designer {
namespace {

using drawlib::CellLeft;
using drawlib::CellTop;
using drawlib::kBoardLeft;
using drawlib::kBoardTop;
using drawlib::kCellSize;
using drawlib::kSceneHeight;
using drawlib::kSceneWidth;

// The cell's square in scene pixels, from the drawing library's geometry.
QRect CellRect(Cell cell) { return {CellLeft(cell.column), CellTop(cell.row), kCellSize, kCellSize}; }

// Bright against the board's greys and the goal marks' blue alike.
const QColor kCursorColour(255, 196, 0);
constexpr int kCursorPen = 2;
// Wide enough to be seen at a glance, narrow enough to leave the scene's caption and buttons whole.
constexpr int kFocusPen = 3;

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent), scene_(kSceneWidth, kSceneHeight) {
  // The scene image covers the whole widget, so Qt need not clear the background before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // StrongFocus gives the view keyboard focus from both Tab and a click.
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(kSceneWidth, kSceneHeight);
  // Paired with CloseUsedColors in the destructor.
  presentation::RingshiftLibrary().OpenUsedColors();
  game::ResetBoard(fields_);
  // Draws the reset board once, so the first paint already has a scene.
  SetFields(fields_);
}

BoardView::~BoardView() { presentation::RingshiftLibrary().CloseUsedColors(); }

void BoardView::SetFields(const game::Form1Fields& fields) {
  fields_ = fields;
  // The whole scene is redrawn from the copy, then the whole widget is repainted.
  presentation::DrawScene(fields_, scene_, presentation::RingshiftLibrary());
  update();
}

void BoardView::SetCursorCell(Cell cell) {
  if (cell == cursor_) return;
  // Only the old and new cell squares are repainted, the old one to wipe out its box.
  update(CellRect(cursor_));
  cursor_ = cell;
  update(CellRect(cursor_));
}

std::optional<Cell> BoardView::CellAt(QPoint point) {
  const int x = point.x() - kBoardLeft;
  const int y = point.y() - kBoardTop;
  // E.g. a point at (kBoardLeft + kCellSize, kBoardTop) gives x = kCellSize, which maps to row 1,
  // column 2; anything left of, above or past the board gives nothing.
  if (x < 0 || y < 0 || x >= game::kBoardSize * kCellSize || y >= game::kBoardSize * kCellSize) return std::nullopt;
  return Cell{y / kCellSize + 1, x / kCellSize + 1};
}

// A surface pixel becomes a whole square of device pixels on a high-density screen, unsmoothed.
void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Clipping to the damaged region keeps SetCursorCell's two-cell updates cheap.
  painter.setClipRegion(event->region());
  painter.drawImage(QPoint(0, 0), scene_.Image());
  painter.setPen(QPen(kCursorColour, kCursorPen));
  painter.setBrush(Qt::NoBrush);
  // Inset by half the pen width, so the 2-pixel line lies wholly inside the cell (1 pixel on each
  // side).
  painter.drawRect(
      QRectF(CellRect(cursor_)).adjusted(kCursorPen / 2.0, kCursorPen / 2.0, -kCursorPen / 2.0, -kCursorPen / 2.0));
  // The focus frame appears only with focus; the focus handlers repaint the whole widget so the
  // frame appears and disappears.
  if (!hasFocus()) return;
  painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRect(QRectF(rect()).adjusted(kFocusPen / 2.0, kFocusPen / 2.0, -kFocusPen / 2.0, -kFocusPen / 2.0));
}

void BoardView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void BoardView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to QWidget's default handling.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // The surface pixel under the pointer, however finely the screen resolves it.
  const QPointF at = event->position();
  const std::optional<Cell> cell =
      CellAt(QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))));
  // Clicks outside the board are ignored.
  if (!cell) return;
  SetCursorCell(*cell);
  emit CellToggled(cell->row, cell->column);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  Cell moved = cursor_;
  switch (event->key()) {
    // Arrow keys stop at the board's edge: Up on row 1 stays on row 1, and SetCursorCell then does
    // nothing.
    case Qt::Key_Up: moved.row = std::max(1, moved.row - 1); break;
    case Qt::Key_Down: moved.row = std::min(game::kBoardSize, moved.row + 1); break;
    case Qt::Key_Left: moved.column = std::max(1, moved.column - 1); break;
    case Qt::Key_Right: moved.column = std::min(game::kBoardSize, moved.column + 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    // These toggle the cell under the cursor without moving it.
    case Qt::Key_Enter: emit CellToggled(cursor_.row, cursor_.column); return;
    // Keys on the board act on its cells: these empty the one under the cursor.
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      // Emits only when the cell's GoalCells entry is not kFalse; otherwise the key does nothing.
      if (fields_.GoalCells(cursor_.row, cursor_.column) != game::kFalse) emit CellToggled(cursor_.row, cursor_.column);
      return;
    // Any other key is passed on to QWidget's handling.
    default: return QWidget::keyPressEvent(event);
  }
  SetCursorCell(moved);
}

}  // namespace designer
