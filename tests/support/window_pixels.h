// What reaches a window: the regions a widget paints, and the pixels the window shows where the
// widget lies (on the offscreen platform, what the window's backing store holds).
#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <utility>

namespace test_support {

// Every region that the widget paints, until taken.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QRegion Take() { return std::exchange(painted_, QRegion()); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QRegion painted_;
};

inline QImage ShownPixels(const QWidget* widget) {
  const QWidget* top = widget->window();
  const QPoint at = widget->mapTo(top, QPoint(0, 0));
  return top->screen()
      ->grabWindow(top->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32)
      .copy(QRect(at, widget->size()));
}

}  // namespace test_support
