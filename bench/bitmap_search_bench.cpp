// The bitmap search against the reference search it replaced: a 13-piece stage (the largest there
// is) measured and cleared with each kernel this processor runs, and the whole shipped set measured
// on one thread with each kernel and with two threads. Processor time against the reference for
// one thread; wall time for two threads against one, since the point there is the threads. The
// 13-piece clear from both ends against the bitmap search's, on a new thread as the designer's pane
// runs each search and on a thread that has searched before. Then the memory that a searching
// thread holds.
//
//   bitmap_search_bench [--stages=N] [benchmark options]   the first N stages of the set (all)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cpu_time_reporter.h"
#include "gameplay/board_text.h"
#include "gameplay/stage_loading.h"
#include "median.h"
#include "options.h"
#include "process_stats.h"
#include "search/board_bits.h"
#include "search/measure_all.h"
#include "search/push_distance.h"
#include "search/push_search.h"
#include "search/reference_search.h"
#include "search/search_kernel.h"
#include "settings/settings_file.h"

namespace {

const search::BoardBits kGoal = search::BitsOf(game::GridFromText("#...# #...# ##### #...# #...#"));
// An arrangement eleven pushes from the goal.
constexpr search::BoardBits kFar = 0b1111111111111;

std::vector<search::GoalAndFrom>& ShippedSet() {
  static std::vector<search::GoalAndFrom> set;
  return set;
}

void LoadShippedSet(int stages) {
  const char* const file = RINGSHIFT_SHIPPED_STAGES;
  const int count = std::min<int>(stages, settings::ReadStageCount(file));
  for (std::int16_t stage = 1; stage <= count; ++stage) {
    const search::BoardBits goal = search::BitsOf(
        game::PatternOf(stage, [file](std::int16_t s, int row) { return settings::ReadPatternRowFrom(file, s, row); }));
    ShippedSet().push_back({goal, goal});
  }
}

class KernelForced {
 public:
  explicit KernelForced(search::Kernel kernel) { search::ForceKernel(kernel); }
  ~KernelForced() { search::ForceKernel(std::nullopt); }
  KernelForced(const KernelForced&) = delete;
  KernelForced& operator=(const KernelForced&) = delete;
};

void BM_Reference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(search::ReferenceMeasureDifficulties(kGoal, std::span(&kGoal, 1)));
}

void BM_Measure(benchmark::State& state, search::Kernel kernel) {
  const KernelForced forced(kernel);
  for (auto _ : state) benchmark::DoNotOptimize(search::MeasureDifficulty(kGoal, kGoal));
}

void BM_Clear(benchmark::State& state, search::Kernel kernel) {
  const KernelForced forced(kernel);
  for (auto _ : state) benchmark::DoNotOptimize(search::ShortestPushes(kFar, kGoal));
}

// The clear from both ends, as the designer's pane finds a clear, and the bitmap search's clear on a
// new thread each time, as the pane's jobs run: what the pane chose between.
void BM_ClearFromBothEnds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(search::MeetingPushes(kFar, kGoal));
}

void BM_ClearOnANewThread(benchmark::State& state) {
  for (auto _ : state) std::thread([] { benchmark::DoNotOptimize(search::ShortestPushes(kFar, kGoal)); }).join();
}

void BM_SetReference(benchmark::State& state) {
  for (auto _ : state)
    for (const search::GoalAndFrom& stage : ShippedSet())
      benchmark::DoNotOptimize(search::ReferenceMeasureDifficulties(stage.goal, std::span(&stage.from, 1)));
}

void MeasureSet(unsigned threads) {
  search::MeasureAll(ShippedSet(), threads, {}, [](std::size_t, const search::Difficulty&) {});
}

void BM_Set(benchmark::State& state, search::Kernel kernel, unsigned threads) {
  const KernelForced forced(kernel);
  for (auto _ : state) MeasureSet(threads);
}

// The reporter of processor time, keeping wall time too.
class Reporter : public bench::CpuTimeReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    CpuTimeReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        wall_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
  }
  void PrintWallRatio(const char* label, const std::string& measured, const std::string& reference) const {
    const auto a = wall_.find(measured), b = wall_.find(reference);
    if (a == wall_.end() || b == wall_.end()) return;
    std::printf("%-40s %8.2f\n", label, bench::Median(a->second) / bench::Median(b->second));
  }

 private:
  std::map<std::string, std::vector<double>> wall_;
};

}  // namespace

int main(int argc, char** argv) {
  // Every search thread keeps its bitmaps while it lives: a new thread's after a clear, the
  // largest search, before anything else has taken memory.
  std::thread([] {
    const long before = bench::ReadResidentMemory().peakKb;
    search::ShortestPushes(kFar, kGoal);
    std::printf("Resident memory a search thread added: %ld MiB (at most 64)\n",
                (bench::ReadResidentMemory().peakKb - before) / 1024);
  }).join();
  LoadShippedSet(bench::IntOption(argc, argv, "--stages", 32767));
  bench::Initialize(argc, argv);
  const std::vector<search::Kernel> kernels = search::SupportedKernels();
  benchmark::RegisterBenchmark("BM_Reference", BM_Reference)->Unit(benchmark::kMillisecond);
  for (const search::Kernel kernel : kernels) {
    const std::string name(search::KernelName(kernel));
    benchmark::RegisterBenchmark(("BM_Measure_" + name).c_str(), BM_Measure, kernel)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Clear_" + name).c_str(), BM_Clear, kernel)->Unit(benchmark::kMillisecond);
  }
  // The reference takes most of a minute over the set: once.
  benchmark::RegisterBenchmark("BM_SetReference", BM_SetReference)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(1)
      ->MeasureProcessCPUTime();
  for (const search::Kernel kernel : kernels) {
    const std::string name(search::KernelName(kernel));
    benchmark::RegisterBenchmark(("BM_Set_" + name).c_str(), BM_Set, kernel, 1u)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
  }
  const std::string fastest(search::KernelName(kernels.back()));
  benchmark::RegisterBenchmark("BM_ClearFromBothEnds", BM_ClearFromBothEnds)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_ClearOnANewThread", BM_ClearOnANewThread)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark(("BM_SetTwoThreads_" + fastest).c_str(), BM_Set, kernels.back(), 2u)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime()
      ->UseRealTime();

  std::printf("13 pieces, %llu arrangements; the shipped set's first %zu stages\n",
              static_cast<unsigned long long>(search::ArrangementCount(13)), ShippedSet().size());
  Reporter reporter;
  // The set's one-thread runs are timed as the process's processor time: MeasureAll searches on a
  // worker thread even then.
  reporter.RunAll();

  std::printf("\nProcessor time against the reference search, one thread (at most: avx512 0.05, portable 0.3):\n");
  for (const search::Kernel kernel : kernels) {
    const std::string name(search::KernelName(kernel));
    reporter.PrintRatio(("13 pieces measured, " + name).c_str(), "BM_Measure_" + name, "BM_Reference");
    reporter.PrintRatio(("13 pieces cleared, " + name).c_str(), "BM_Clear_" + name, "BM_Reference");
  }
  std::printf("\nThe clear from both ends against the bitmap search's clear (the designer's pane chose the lower):\n");
  reporter.PrintRatio("13 pieces cleared, both ends / new thread", "BM_ClearFromBothEnds", "BM_ClearOnANewThread");
  reporter.PrintRatio(("13 pieces cleared, both ends / " + fastest).c_str(), "BM_ClearFromBothEnds",
                      "BM_Clear_" + fastest);
  std::printf("\nThe shipped set against the reference search (at most 0.06):\n");
  for (const search::Kernel kernel : kernels) {
    const std::string name(search::KernelName(kernel));
    reporter.PrintRatio(("set, one thread, " + name).c_str(), "BM_Set_" + name, "BM_SetReference");
  }
  std::printf("\nWall time of two threads against one (at most 0.6):\n");
  reporter.PrintWallRatio(("set, 2 threads / 1, " + fastest).c_str(), "BM_SetTwoThreads_" + fastest,
                          "BM_Set_" + fastest);

  return 0;
}
