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
#include "model/stage_set.h"
#include "runtime/file_read.h"

namespace {

constexpr int kStages = 10000;

// A stage file like the shipped set, grown to kStages stages of 3 to 12 pieces.
std::string LargeSet() {
  std::string text = "; stages\r\n\r\n[ringshift]\r\nmax_number=" + std::to_string(kStages) + "\r\n";
  std::uint32_t state = 2024;
  for (int stage = 1; stage <= kStages; ++stage) {
    text += "\r\n; stage " + std::to_string(stage) + "\r\n[puzzle_no." + std::to_string(stage) + "]\r\n";
    const int pieces = 3 + stage % 10;
    std::string cells(25, '0');
    for (int placed = 0; placed < pieces;) {
      state = state * 1103515245u + 12345u;
      char& cell = cells[(state >> 16) % 25];
      if (cell == '0') {
        cell = '1';
        ++placed;
      }
    }
    for (int row = 0; row < 5; ++row)
      text += "data_no." + std::to_string(row + 1) + "=" + cells.substr(static_cast<std::size_t>(row) * 5, 5) + "\r\n";
    text += "clear_count=" + std::to_string(10 + pieces) + "\r\nname=\x96\xb6\x82\xcc\x94\xd4\x90\x6c\r\n";
  }
  return text;
}

const std::string& LargeSetFile() {
  static const std::string path = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "designer_open_bench.ini";
    std::ofstream(file, std::ios::binary) << LargeSet();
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
