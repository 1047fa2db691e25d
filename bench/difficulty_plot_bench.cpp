// The designer's plot of a set's difficulty with 10 000 stages, shown on the offscreen platform:
// handing it the whole set, one stage's figures stored, and one stage's figures drawn in (the
// axes fitted and the plot painted anew), against a paint of the plot unchanged, as processor
// time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <vector>

#include "app/difficulty_plot.h"
#include "cpu_time_reporter.h"

namespace {

constexpr int kLargeSet = 10000;
constexpr int kShippedSet = 128;

std::vector<designer::StageFigures> Figures(int stages) {
  std::vector<designer::StageFigures> figures;
  for (int i = 0; i < stages; ++i) {
    const int worst = 3 + i % 11;
    figures.push_back({worst, worst * 0.7, worst - i % 3});
  }
  return figures;
}

// A plot as the designer's window shows it, laid out at its size.
struct Plot {
  explicit Plot(int stages) {
    view.resize(900, 320);
    view.SetStages(Figures(stages));
    view.show();
    QCoreApplication::processEvents();
  }
  void Paint() { view.viewport()->repaint(); }
  void NoAa() { view.setRenderHint(QPainter::Antialiasing, false); }
  designer::DifficultyPlot view;
};

void BM_PaintShippedSet(benchmark::State& state) {
  Plot plot(kShippedSet);
  for (auto _ : state) plot.Paint();
}

void BM_PaintLargeSet(benchmark::State& state) {
  Plot plot(kLargeSet);
  if (getenv("NOAA")) plot.NoAa();
  for (auto _ : state) plot.Paint();
}

void BM_SetAllStages(benchmark::State& state) {
  Plot plot(kShippedSet);
  const std::vector<designer::StageFigures> figures = Figures(kLargeSet);
  for (auto _ : state) plot.view.SetStages(figures);
}

void BM_StoreOneStage(benchmark::State& state) {
  Plot plot(kLargeSet);
  int stage = 0;
  for (auto _ : state) {
    stage = stage % kLargeSet + 1;
    plot.view.SetStage(stage, {stage % 17, 4.5, stage % 13});
  }
}

// A batch of one stage's figures drawn in, as the window's event loop then paints it.
void BM_DrawInOneStage(benchmark::State& state) {
  Plot plot(kLargeSet);
  int stage = 0;
  for (auto _ : state) {
    stage = stage % kLargeSet + 1;
    plot.view.SetStage(stage, {stage % 17, 4.5, stage % 13});
    plot.view.ApplyPendingUpdates();
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_PaintShippedSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLargeSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetAllStages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOneStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawInOneStage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::Initialize(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  bench::CpuTimeReporter reporter;
  reporter.RunAll();
  std::printf("\nProcessor time against one paint of a 128-stage plot:\n");
  reporter.PrintRatio("one paint of 10 000 stages", "BM_PaintLargeSet", "BM_PaintShippedSet");
  reporter.PrintRatio("handing over 10 000 stages", "BM_SetAllStages", "BM_PaintShippedSet");
  reporter.PrintRatio("one stage's figures stored", "BM_StoreOneStage", "BM_PaintShippedSet");
  std::printf("\nAgainst one paint of the 10 000-stage plot:\n");
  reporter.PrintRatio("one stage's figures drawn in", "BM_DrawInOneStage", "BM_PaintLargeSet");
}
