// The designer opening a stage file of 10 000 stages, against reading the file's bytes: the whole
// open (every stage read through the game's settings accesses over one snapshot), the replay of the
// scrambles a fresh start deals for every stage, the same after one cell of the first stage is
// drawn, and the text a save writes, as processor time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cpu_time_reporter.h"
#include "large_stage_set.h"
#include "model/stage_set.h"
#include "runtime/file_read.h"

namespace {

constexpr int kStages = 10000;

const std::string& LargeSetFile() {
  static const std::string path = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "designer_open_bench.ini";
    std::ofstream(file, std::ios::binary) << bench::LargeStageSetText(kStages);
    return file.string();
  }();
  return path;
}

designer::StageSet OpenLargeSet() { return std::move(*designer::StageSet::Open(LargeSetFile()).set); }

void BM_ReadFileBytes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runtime::ReadRegularFile(LargeSetFile()));
}

void BM_OpenLargeSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(OpenLargeSet());
}

void BM_ReplayAllDeals(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const designer::StageSet set = OpenLargeSet();
    state.ResumeTiming();
    benchmark::DoNotOptimize(set.Dealt(kStages - 1));
  }
}

// A cell of stage 1 drawn: every later stage is dealt anew only when the generator reaches it in
// another state.
void BM_DrawOnFirstStageAndReplay(benchmark::State& state) {
  designer::StageSet set = OpenLargeSet();
  set.Dealt(kStages - 1);
  for (auto _ : state) {
    set.ToggleCell(0, 3, 3);
    benchmark::DoNotOptimize(set.Dealt(kStages - 1));
  }
}

void BM_SaveText(benchmark::State& state) {
  designer::StageSet set = OpenLargeSet();
  for (auto _ : state) benchmark::DoNotOptimize(set.Text());
}

BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayAllDeals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOnFirstStageAndReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::Initialize(argc, argv);
  bench::CpuTimeReporter reporter;
  reporter.RunAll();
  std::printf("\n10 000 stages, against reading the file's bytes:\n");
  reporter.PrintRatio("opening the set", "BM_OpenLargeSet", "BM_ReadFileBytes");
  reporter.PrintRatio("replaying every dealt scramble", "BM_ReplayAllDeals", "BM_ReadFileBytes");
  reporter.PrintRatio("a cell of stage 1 drawn, all dealt", "BM_DrawOnFirstStageAndReplay", "BM_ReadFileBytes");
  reporter.PrintRatio("the text a save writes", "BM_SaveText", "BM_ReadFileBytes");
  std::filesystem::remove(LargeSetFile());
}
