// Start-up probe, the reference: the least Qt widget program with a window of the game's client
// size (352 x 418) that paints itself. It stops once its first frame is on screen. Run by
// launch_bench, which reads the report that it prints (probe_report.h).
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "first_paint.h"
#include "probe_report.h"

namespace {

class MinimalWindow final : public QWidget {
 protected:
  void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).fillRect(rect(), QColor(32, 32, 48)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MinimalWindow window;
  window.setFixedSize(352, 418);
  bench::AfterFirstPaint(&window, [&window] {
    bench::ReportFirstFrame([&window] { window.repaint(); });
    QCoreApplication::quit();
  });
  window.show();
  return QApplication::exec();
}
