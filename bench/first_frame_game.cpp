// Start-up probe: the game as its program starts it (the same entry, main window, resources and
// drawing library), which stops once its first frame is on screen. Run by launch_bench, which
// reads the report that it prints (probe_report.h).
#include <QWidget>

#include "app/game_entry.h"
#include "first_paint.h"
#include "probe_report.h"

namespace {

// The main window, unchanged but for watching its drawing surface for the first paint.
class ProbedForm1 : public app::Form1 {
 public:
  void Form_Load() override {
    app::Form1::Form_Load();
    bench::AfterFirstPaint(Picture1.Widget(), [this] {
      bench::ReportFirstFrame([this] { Refresh(); });
      Unload();
    });
  }
};

}  // namespace

int main(int argc, char** argv) { return app::RunGame<ProbedForm1>(argc, argv); }
