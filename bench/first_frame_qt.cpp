// Start-up probe, the reference: the least Qt widget program with a window of the game's client
// size (352 x 418) that paints itself. It stops once its first frame is on screen. Run by
// launch_bench, which reads the report that it prints (probe_report.h). With --stay-open it only
// shows its window until it is ended: the bare window that idle_cpu_bench measures.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstring>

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
  const bool stayOpen = argc > 1 && std::strcmp(argv[1], "--stay-open") == 0;
  if (!stayOpen) {
    bench::AfterFirstPaint(&window, [&window] {
      bench::ReportFirstFrame([&window] { window.repaint(); });
      QCoreApplication::quit();
    });
  }
  window.show();
  return QApplication::exec();
}
