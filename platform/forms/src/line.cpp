#include "forms/line.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "forms/form.h"
#include "qt_values.h"

namespace forms {
namespace {

class LineWidget final : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  // The end points in the widget's own coordinates.
  void Set(QPoint from, QPoint to, QColor color, int width) {
    from_ = from;
    to_ = to;
    color_ = color;
    width_ = width;
    update();
  }

 protected:
  // One step per pixel along the longer axis, from the first point up to the last, each step a run
  // of the pen's width across the line: from (width - 1) / 2 pixels before the line to after it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int dx = to_.x() - from_.x();
    const int dy = to_.y() - from_.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int before = (width_ - 1) / 2;
    for (int i = 0; i < steps; ++i) {
      const int x = from_.x() + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps));
      const int y = from_.y() + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps));
      if (alongX) {
        painter.fillRect(x, y - before, 1, width_, color_);
      } else {
        painter.fillRect(x - before, y, width_, 1, color_);
      }
    }
  }

 private:
  QPoint from_;
  QPoint to_;
  QColor color_;
  int width_ = 1;
};

}  // namespace

Line::Line(Form& form) : Control(form, new LineWidget(form.ClientArea()), Kind::kGraphic) { Place(); }

void Line::SetPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Place();
}

void Line::SetBorderColor(Color color) {
  color_ = color;
  Place();
}

void Line::SetBorderWidth(int pixels) {
  width_ = std::max(pixels, 1);
  Place();
}

void Line::Place() {
  // The widget covers the line with its pen on every side.
  const int left = std::min(x1_, x2_) - width_;
  const int top = std::min(y1_, y2_) - width_;
  const int right = std::max(x1_, x2_) + width_;
  const int bottom = std::max(y1_, y2_) + width_;
  Control::Move(left, top, right - left + 1, bottom - top + 1);
  const QPoint origin(left, top);
  static_cast<LineWidget*>(Widget())->Set(QPoint(x1_, y1_) - origin, QPoint(x2_, y2_) - origin,
                                          detail::ToQColor(color_), width_);
}

}  // namespace forms
