/*
 * Watches a widget's events for its first paint and then runs a callback once, from the event
 * loop, through a zero-delay timer. At the same moment a thirty-second timer starts that ends the
 * process with status 2 when it fires.
 */
#include "first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace bench {
namespace {

constexpr int kDeadlineMs = 30'000;

class FirstPaintFilter final : public QObject {
 public:
  // Parented to the widget, so the filter is deleted together with it.
  FirstPaintFilter(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      // Removed at the first paint, so later paints pass through untouched; exchange leaves then_
      // empty, so the callback cannot run twice.
      watched->removeEventFilter(this);
      // The paint is still to be handled and flushed; the call waits for the event loop.
      QTimer::singleShot(0, watched, std::exchange(then_, nullptr));
    }
    // Returning false lets the paint still reach the widget.
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget* widget, std::function<void()> then) {
  new FirstPaintFilter(widget, std::move(then));
  // This timer is not cancelled when the paint arrives, so it fires after 30 s in any process
  // still running its event loop; _Exit skips destructors and atexit handlers.
  QTimer::singleShot(kDeadlineMs, [] {
    std::fprintf(stderr, "probe: no frame painted within %d ms\n", kDeadlineMs);
    std::_Exit(2);
  });
}

}  // namespace bench
