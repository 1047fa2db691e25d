// The designer's main window as a user meets it, on Qt's offscreen platform, in wall time, each
// figure a median over runs that take turns with their reference, so that the machine's other load
// falls on both alike:
//  - drawing: the figures of a 13-piece stage (5 200 300 arrangements) from the click that draws
//    its thirteenth piece to the bar chart showing them, through the window's own search thread,
//    against the checker's search of the same stage on this thread (at most 1.10); and the worst
//    lateness of a 10 ms timer on the window's thread while that search runs (at most 50 ms);
//  - the set: the whole shipped set measured by the window's set measurer on 2 threads against 1
//    (at most 0.6 on two cores), with the processor time of both against one alone;
//  - a file of 10 000 stages: from the open to the list painted, and to the window's first idle
//    moment (the set's measuring started), against the model reading the file alone;
//  - stopping: closing the window, opening another file and drawing, each while a 13-piece search
//    runs, how long the window takes to end the search (at most 100 ms);
//  - saving: the shipped set, starting records for every stage asked for and a save at once, which
//    wait for the stages to be measured: the worst lateness of the timer until saved (at most 50 ms);
//  - the click: from the click that draws a 13-piece stage's thirteenth piece to the pane showing
//    its worst, mean, bars and the dealt scramble's shortest clear, with the shipped atlas (at most
//    50 ms) and without it, and the processor time of all threads meanwhile.
//
//   designer_window_bench [--runs=N] [--set-runs=N] [--stages=N] [--part=N]
//     N runs of drawing, opening, stopping, saving and the click (5), N runs of each thread count
//     for the set (3), the first N stages of the shipped set (all), only part N of the six above
//     (all)
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/designer_font.h"
#include "app/designer_window.h"
#include "bench_environment.h"
#include "drawlib/scene_geometry.h"
#include "large_stage_set.h"
#include "median.h"
#include "options.h"
#include "process_stats.h"
#include "search/push_search.h"
#include "search/shipped_atlas.h"

namespace {

using designer::DesignerWindow;

// Runs the window's event loop until `done`, waking only for events: a search's results and
// progress arrive as events.
void RunUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Nothing is being measured and the set lacks nothing.
bool Idle(DesignerWindow& window) {
  return !window.Pane().Searching() && !window.Measurer().Running() && window.Stages()->Unmeasured().empty();
}

class TempFile {
 public:
  TempFile(const std::string& name, const std::string& bytes) : path_(std::filesystem::temp_directory_path() / name) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  QString Path() const { return QString::fromStdString(path_.string()); }

 private:
  std::filesystem::path path_;
};

// A 10 ms timer on the window's thread, and how late it comes at worst: what the user feels of the
// window's event loop.
class LatenessWatch {
 public:
  LatenessWatch() {
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(10);
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      worst_ = std::max(worst_, static_cast<double>(now - last_) / 1e6 - 10);
      last_ = now;
    });
  }
  void Start() {
    clock_.start();
    last_ = 0;
    worst_ = 0;
    tick_.start();
  }
  // Seconds since the start.
  double Elapsed() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }
  // The worst lateness so far, and the time since the last tick, in milliseconds.
  double Worst() const { return worst_; }
  double SinceLastTick() const { return static_cast<double>(clock_.nsecsElapsed() - last_) / 1e6; }
  // The worst lateness since the start, in milliseconds.
  double Stop() {
    tick_.stop();
    return worst_;
  }

 private:
  QElapsedTimer clock_;
  QTimer tick_;
  qint64 last_ = 0;
  double worst_ = 0;
};

// The application, timing in processor time each event the window's thread handles: what its own
// work costs, apart from how long the machine lets it wait.
class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_++ > 0) {
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    const double start = bench::ThreadCpuSeconds();
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    longest_ = std::max(longest_, bench::ThreadCpuSeconds() - start);
    return handled;
  }
  // The most processor time one event took since the last call, in milliseconds.
  static double TakeLongest() {
    const double longest = longest_ * 1e3;
    longest_ = 0;
    return longest;
  }

 private:
  int depth_ = 0;
  static inline double longest_ = 0;
};

std::string TextOfStage(const std::vector<std::string>& rows) {
  std::string text = "[ringshift]\r\nmax_number=1\r\n[puzzle_no.1]\r\n";
  for (int r = 0; r < 5; ++r)
    text += "data_no." + std::to_string(r + 1) + "=" + rows[static_cast<std::size_t>(r)] + "\r\n";
  return text + "clear_count=20\r\nname=Bench\r\n";
}

const std::vector<std::string> kH = {"10001", "10001", "11111", "10001", "10001"};

std::string ShippedStages() {
  std::ifstream in(RINGSHIFT_SHIPPED_STAGES, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<DesignerWindow> OpenWindow(const TempFile& file, unsigned threads = DesignerWindow::DefaultThreads(),
                                           search::FoundAtlas atlas = {}) {
  auto window = std::make_unique<DesignerWindow>(threads, std::move(atlas));
  window->show();
  QCoreApplication::processEvents();
  if (!window->Open(file.Path())) std::abort();
  return window;
}

// A stage of the 13-piece "H" but for one cell, and the cell; each run leaves out another, so that
// the figures of the H are never known before in a new window.
struct HWithoutACell {
  explicit HWithoutACell(int run) {
    constexpr int kRows[] = {3, 3, 3, 1, 5, 1, 5, 2};
    constexpr int kColumns[] = {3, 2, 4, 1, 5, 5, 1, 1};
    row = kRows[run % std::size(kRows)];
    column = kColumns[run % std::size(kColumns)];
    rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = '0';
  }
  // Where a click on the board draws the cell.
  QPoint Cell() const {
    const int half = drawlib::kCellSize / 2;
    return {drawlib::CellLeft(column) + half, drawlib::CellTop(row) + half};
  }
  std::vector<std::string> rows = kH;
  int row = 0;
  int column = 0;
};

// Drawing: the run's click draws the cell the stage lacks of the H.
void Drawing(int runs) {
  std::vector<double> direct, designer, lateness;
  for (int run = 0; run < runs; ++run) {
    const HWithoutACell stage(run);
    const TempFile file("designer_window_bench_drawing.ini", TextOfStage(stage.rows));

    std::unique_ptr<DesignerWindow> window = OpenWindow(file);
    RunUntil([&] { return Idle(*window); });  // the 12 pieces measured first
    designer::BoardView& board = window->Pane().Board();
    const QPoint cell = stage.Cell();

    LatenessWatch watch;
    watch.Start();
    QTest::mouseClick(&board, Qt::LeftButton, {}, cell);
    RunUntil([&] { return window->Pane().Chart().CurrentState() == designer::PushChart::State::Computed; });
    designer.push_back(watch.Elapsed());
    lateness.push_back(watch.Stop());
    if (window->Stages()->Pieces(0) != 13) std::abort();
    const search::BoardBits goal = window->Stages()->Goal(0);
    const search::BoardBits dealt = window->Stages()->Dealt(0);
    RunUntil([&] { return !window->Pane().Searching(); });  // its shortest clear, before the next search
    window.reset();

    const double start = bench::MonotonicSeconds();
    const search::Difficulty difficulty = search::MeasureDifficulty(goal, dealt);
    direct.push_back(bench::MonotonicSeconds() - start);
    if (difficulty.arrangements != search::ArrangementCount(13)) std::abort();
    std::printf("  run %d: checker's search %6.3f s, designer's %6.3f s, worst lateness %5.1f ms\n", run + 1,
                direct.back(), designer.back(), lateness.back());
    std::fflush(stdout);
  }
  std::printf("%-56s %8.3f\n", "drawing: designer / checker, 13 pieces (at most 1.10)",
              bench::Median(designer) / bench::Median(direct));
  std::printf("%-56s %8.1f\n", "drawing: worst timer lateness, median of runs, ms (<= 50)", bench::Median(lateness));
  std::printf("%-56s %8.1f\n", "drawing: worst timer lateness, worst run, ms",
              *std::max_element(lateness.begin(), lateness.end()));
}

// The set: the shipped set, or its first stages, measured by the window with one thread and with two.
void Set(int runs, int stages) {
  std::string text = ShippedStages();
  if (stages > 0) {
    const std::string key = "max_number=";
    const std::size_t at = text.find(key) + key.size();
    text.replace(at, text.find('\r', at) - at, std::to_string(stages));
  }
  const TempFile file("designer_window_bench_set.ini", text);
  std::vector<double> wall[2], cpu[2];
  for (int run = 0; run < runs; ++run) {
    for (const unsigned threads : {1u, 2u}) {
      const double startWall = bench::MonotonicSeconds(), startCpu = bench::ProcessCpuSeconds();
      std::unique_ptr<DesignerWindow> window = OpenWindow(file, threads);
      RunUntil([&] { return Idle(*window); });
      wall[threads - 1].push_back(bench::MonotonicSeconds() - startWall);
      cpu[threads - 1].push_back(bench::ProcessCpuSeconds() - startCpu);
      std::printf("  %u thread%s: %7.2f s wall, %7.2f s processor (%d stages)\n", threads, threads == 1 ? " " : "s",
                  wall[threads - 1].back(), cpu[threads - 1].back(), window->Stages()->Count());
      std::fflush(stdout);
    }
  }
  std::printf("%-56s %8.2f\n", "set: 2 threads / 1 thread, wall (at most 0.6)",
              bench::Median(wall[1]) / bench::Median(wall[0]));
  std::printf("%-56s %8.2f\n", "set: 2 threads / 1 thread, processor", bench::Median(cpu[1]) / bench::Median(cpu[0]));
}

// Records the first paint of a widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Opening 10 000 stages.
void Opening(int runs) {
  const TempFile file("designer_window_bench_large.ini", bench::LargeStageSetText(10000));
  std::vector<double> model, painted, idle;
  for (int run = 0; run < runs; ++run) {
    double start = bench::MonotonicSeconds();
    if (!designer::StageSet::Open(file.Path().toStdString()).set) std::abort();
    model.push_back(bench::MonotonicSeconds() - start);

    auto window = std::make_unique<DesignerWindow>();
    window->show();
    QCoreApplication::processEvents();
    PaintWatch watch(*window->List().viewport());
    start = bench::MonotonicSeconds();
    if (!window->Open(file.Path())) std::abort();
    RunUntil([&] { return watch.painted; });
    painted.push_back(bench::MonotonicSeconds() - start);
    RunUntil([&] { return window->Measurer().Running(); });
    QCoreApplication::processEvents();
    idle.push_back(bench::MonotonicSeconds() - start);
    std::printf("  run %d: the model's open %6.3f s; the window's open to the list painted %6.3f s, to idle %6.3f s\n",
                run + 1, model.back(), painted.back(), idle.back());
    std::fflush(stdout);
  }
  std::printf("%-56s %8.2f\n", "10 000 stages: list painted / the model's open",
              bench::Median(painted) / bench::Median(model));
  std::printf("%-56s %8.2f\n", "10 000 stages: window idle / the model's open",
              bench::Median(idle) / bench::Median(model));
  std::printf("%-56s %8.3f\n", "10 000 stages: list painted, s", bench::Median(painted));
}

// Stopping: each run opens the 13-piece H anew, lets its search run a while, then ends it.
void Stopping(int runs) {
  const TempFile large("designer_window_bench_stopping.ini", TextOfStage(kH));
  std::vector<std::string> small = kH;
  small[2] = "00100";
  const TempFile other("designer_window_bench_other.ini", TextOfStage(small));
  const struct {
    const char* what;
    std::function<void(DesignerWindow&)> act;
  } kActions[] = {
      {"close", [](DesignerWindow& window) { window.close(); }},
      {"open another file", [&](DesignerWindow& window) { window.Open(other.Path()); }},
      {"draw",
       [](DesignerWindow& window) {
         const int half = drawlib::kCellSize / 2;
         QTest::mouseClick(&window.Pane().Board(), Qt::LeftButton, {},
                           QPoint(drawlib::CellLeft(1) + half, drawlib::CellTop(1) + half));
       }},
  };
  std::vector<double> worst;
  for (const auto& action : kActions) {
    std::vector<double> took;
    int ended = 0;  // runs whose search ended before the action
    for (int run = 0; run < runs; ++run) {
      std::unique_ptr<DesignerWindow> window = OpenWindow(large);
      QTest::qWait(100);  // well into the search
      if (!window->Pane().Searching()) ++ended;
      const double start = bench::MonotonicSeconds();
      action.act(*window);
      took.push_back((bench::MonotonicSeconds() - start) * 1e3);
    }
    worst.push_back(*std::max_element(took.begin(), took.end()));
    std::printf("  %-20s median %6.1f ms, worst %6.1f ms (%d of %d searches ended first)\n", action.what,
                bench::Median(took), worst.back(), ended, runs);
    std::fflush(stdout);
  }
  std::printf("%-56s %8.1f\n", "stopping: worst time to end a 13-piece search, ms (<= 100)",
              *std::max_element(worst.begin(), worst.end()));
}

// Saving: starting records for the whole shipped set and a save at once, as a user asks for them.
void Saving(int runs) {
  const std::string shipped = ShippedStages();
  std::vector<double> took, lateness, waiting, writing;
  std::size_t waitedFor = 0;
  for (int run = 0; run < runs; ++run) {
    const TempFile file("designer_window_bench_saving.ini", shipped);
    std::unique_ptr<DesignerWindow> window = OpenWindow(file);
    window->SelectStages([&] {
      std::vector<int> all(static_cast<std::size_t>(window->Stages()->Count()));
      for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
      return all;
    }());
    QObject::connect(&window->Coordinator(), &designer::MeasureCoordinator::WaitProgress,
                     [&](const QString&, std::size_t, std::size_t total) { waitedFor = std::max(waitedFor, total); });
    // The name is confirmed as soon as it is asked for.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    answer.start(0);
    waitedFor = 0;
    window->findChild<QAction*>(QStringLiteral("records"))->trigger();
    answer.stop();
    std::optional<bool> saved;
    const double windowCpu = bench::ThreadCpuSeconds();
    TimedApplication::TakeLongest();
    LatenessWatch watch;
    watch.Start();
    // The write itself, on the window's thread, is what the last tick waited for when the save ends.
    window->Save([&](bool done) {
      saved = done;
      waiting.push_back(watch.Worst());
      writing.push_back(watch.SinceLastTick());
    });
    RunUntil([&] { return saved.has_value(); });
    if (!*saved) std::abort();
    took.push_back(watch.Elapsed());
    lateness.push_back(watch.Stop());
    std::printf(
        "  run %d: saved after %6.2f s, waiting for %zu stages, the window's thread busy %5.2f s, %5.1f ms "
        "at most for one event; worst lateness %5.1f ms (%5.1f ms while measuring, the last tick to the "
        "file written %5.1f ms)\n",
        run + 1, took.back(), waitedFor, bench::ThreadCpuSeconds() - windowCpu, TimedApplication::TakeLongest(),
        lateness.back(), waiting.back(), writing.back());
    std::fflush(stdout);
  }
  std::printf("%-56s %8.1f\n", "saving: worst timer lateness, median of runs, ms (<= 50)", bench::Median(lateness));
  std::printf("%-56s %8.1f\n", "saving: worst timer lateness, worst run, ms",
              *std::max_element(lateness.begin(), lateness.end()));
}

// The click: the thirteenth piece of the H drawn in a window that has measured the rest, until the
// pane shows the figures and the clear; with the shipped atlas and without.
void Click(int runs) {
  constexpr double kGoalMilliseconds = 50;
  const std::vector<std::filesystem::path> shipped = {RINGSHIFT_SHIPPED_ATLAS};
  const search::FoundAtlas atlas = search::LoadFirstAtlas(shipped);
  if (!atlas.atlas) std::abort();
  for (const bool withAtlas : {true, false}) {
    std::vector<double> took, processor;
    for (int run = 0; run < runs; ++run) {
      const HWithoutACell stage(run);
      const TempFile file("designer_window_bench_click.ini", TextOfStage(stage.rows));
      std::unique_ptr<DesignerWindow> window =
          OpenWindow(file, DesignerWindow::DefaultThreads(), withAtlas ? atlas : search::FoundAtlas{});
      RunUntil([&] { return Idle(*window); });
      designer::StagePane& pane = window->Pane();
      const double start = bench::MonotonicSeconds(), startCpu = bench::ProcessCpuSeconds();
      QTest::mouseClick(&pane.Board(), Qt::LeftButton, {}, stage.Cell());
      RunUntil([&] {
        return pane.Chart().CurrentState() == designer::PushChart::State::Computed && pane.Clear().Player().Loaded() &&
               !pane.Searching();
      });
      took.push_back((bench::MonotonicSeconds() - start) * 1e3);
      processor.push_back((bench::ProcessCpuSeconds() - startCpu) * 1e3);
      if (window->Stages()->Pieces(0) != 13 || !window->Stages()->DealtShortest(0)) std::abort();
      std::printf("  run %d, %s the atlas: %8.1f ms, %8.1f ms processor (dealt scramble %d pushes from the goal)\n",
                  run + 1, withAtlas ? "with" : "without", took.back(), processor.back(),
                  *window->Stages()->DealtShortest(0));
      std::fflush(stdout);
    }
    const char* label =
        withAtlas ? "click: to figures and clear, with the atlas, ms" : "click: the same without it, ms";
    std::printf("%-56s %8.1f\n", label, bench::Median(took));
    std::printf("%-56s %8.2f\n",
                withAtlas ? "click: with the atlas / 50 ms goal (at most 1.0)" : "click: without it / 50 ms",
                bench::Median(took) / kGoalMilliseconds);
    std::printf("%-56s %8.1f\n", "click: processor time of all threads, ms", bench::Median(processor));
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchEnvironment environment;
  TimedApplication application(argc, argv);
  QApplication::setFont(designer::DesignerFont());
  const int runs = bench::IntOption(argc, argv, "--runs", 5);
  const int setRuns = bench::IntOption(argc, argv, "--set-runs", 3);
  const int stages = bench::IntOption(argc, argv, "--stages", 0);
  const int part = bench::IntOption(argc, argv, "--part", 0);
  const auto runs_part = [&](int n) { return part == 0 || part == n; };

  std::printf("The designer's window, offscreen; load average %.2f\n", bench::LoadAverage());
  if (runs_part(1)) {
    std::printf("\nDrawing, %d runs:\n", runs);
    Drawing(runs);
  }
  if (runs_part(2)) {
    std::printf("\nThe set, %d runs of each thread count:\n", setRuns);
    Set(setRuns, stages);
  }
  if (runs_part(3)) {
    std::printf("\nOpening, %d runs:\n", runs);
    Opening(runs);
  }
  if (runs_part(4)) {
    std::printf("\nStopping, %d runs of each:\n", runs);
    Stopping(runs);
  }
  if (runs_part(5)) {
    std::printf("\nSaving, %d runs:\n", runs);
    Saving(runs);
  }
  if (runs_part(6)) {
    std::printf("\nThe click, %d runs with the atlas and without:\n", runs);
    Click(runs);
  }
  std::printf("\nload average now %.2f\n", bench::LoadAverage());
  return 0;
}
