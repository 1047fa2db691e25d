// Start-up probe, the reference: the least Qt widget program with a window of the game's client
// size (352 x 418) that paints itself. It stops once its first frame is on screen. Run by
// launch_bench, which reads the report that it prints (probe_report.h).
//
// With --stay-open it only shows its window until it is ended: the bare window that idle_cpu_bench
// measures. With --stay-open --blink it also repaints one 46 x 46 square in another colour every
// 60 ms, as the game's weeping board shows a new tear every third tick: the least that a Qt window
// pays for such an animation.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "first_paint.h"
#include "probe_report.h"

namespace {

constexpr int kBlinkMs = 60;
const QRect kSquare(61, 127, 46, 46);

class MinimalWindow final : public QWidget {
 public:
  void Blink() {
    lit_ = !lit_;
    repaint(kSquare);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 48));
    painter.fillRect(kSquare, lit_ ? QColor(200, 64, 160) : QColor(32, 32, 48));
  }

 private:
  bool lit_ = false;
};

bool Given(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MinimalWindow window;
  window.setFixedSize(352, 418);
  QTimer blink;
  if (!Given(argc, argv, "--stay-open")) {
    bench::AfterFirstPaint(&window, [&window] {
      bench::ReportFirstFrame([&window] { window.repaint(); });
      QCoreApplication::quit();
    });
  } else if (Given(argc, argv, "--blink")) {
    blink.setTimerType(Qt::PreciseTimer);
    QObject::connect(&blink, &QTimer::timeout, &window, &MinimalWindow::Blink);
    blink.start(kBlinkMs);
  }
  window.show();
  return QApplication::exec();
}
