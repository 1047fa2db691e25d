#include "app/stage_list_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace designer {
namespace {

constexpr int kCurrentPen = 2;
// The current row's frame, darker than the highlight so that it shows on a focused selection too.
constexpr int kCurrentDarker = 180;
// How much of the highlight an unfocused selection keeps over the base colour, in per cent.
constexpr int kUnfocusedHighlight = 35;

QColor Blend(const QColor& over, const QColor& under, int percent) {
  const auto mix = [percent](int a, int b) { return (a * percent + b * (100 - percent)) / 100; };
  return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

}  // namespace

StageListView::StageListView(QWidget* parent) : QTableView(parent) {
  setTabKeyNavigation(false);
  // An item view draws its items in the inactive colours whenever it lacks the focus; those are the
  // active ones in many styles, so they are made paler here.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   Blend(colours.color(QPalette::Active, QPalette::Highlight),
                         colours.color(QPalette::Active, QPalette::Base), kUnfocusedHighlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Active, QPalette::Text));
  setPalette(colours);
}

QRect StageListView::RowRect(const QModelIndex& index) const {
  if (!index.isValid() || model() == nullptr) return {};
  return visualRect(index.siblingAtColumn(0)).united(visualRect(index.siblingAtColumn(model()->columnCount() - 1)));
}

void StageListView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  const QRect row = CurrentRowRect();
  if (row.isEmpty()) return;
  QPainter painter(viewport());
  painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight).darker(kCurrentDarker), kCurrentPen,
                      Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(row).adjusted(kCurrentPen / 2.0, kCurrentPen / 2.0, -kCurrentPen / 2.0, -kCurrentPen / 2.0));
}

// The whole selection changes colour with the focus.
void StageListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void StageListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

// The frame moves with the current row.
void StageListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  viewport()->update(RowRect(previous));
  viewport()->update(RowRect(current));
}

}  // namespace designer
