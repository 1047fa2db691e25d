// The full search of a 13-piece stage, the largest there is: every one of its 5 200 300
// arrangements measured from the goal, as the stage checker does for each stage. It is reported
// per arrangement against the floor, one pass over a table with one entry for every arrangement
// (each arrangement's 32-bit mask, read once), and, to show what the search spends beyond the
// pushes themselves, against the twenty pushes of every arrangement of that table. The same search
// as the designer runs it, stoppable and followed, against the plain one: what a stop token and
// progress reports cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stop_token>
#include <vector>

#include "cpu_time_reporter.h"
#include "gameplay/board_text.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "search/reference_search.h"

namespace {

constexpr int kPieces = 13;
const search::BoardBits kGoal = search::BitsOf(game::GridFromText("#...# #...# ##### #...# #...#"));

// Every arrangement of 13 pieces, in increasing order of its mask.
const std::vector<search::BoardBits>& Table() {
  static const std::vector<search::BoardBits> table = [] {
    std::vector<search::BoardBits> all;
    all.reserve(search::ArrangementCount(kPieces));
    search::ReferenceSearch search(kGoal);
    do all.insert(all.end(), search.Layer().begin(), search.Layer().end());
    while (search.NextLayer());
    return all;
  }();
  return table;
}

void PerArrangement(benchmark::State& state) {
  state.counters["per_arrangement"] =
      benchmark::Counter(static_cast<double>(search::ArrangementCount(kPieces)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FullSearch(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(search::MeasureDifficulty(kGoal, kGoal));
  PerArrangement(state);
}

void BM_FollowedSearch(benchmark::State& state) {
  std::stop_source never;
  std::uint64_t reports = 0;
  const search::Follow follow{never.get_token(), [&reports](std::uint64_t, std::uint64_t) { ++reports; }};
  for (auto _ : state) benchmark::DoNotOptimize(search::MeasureDifficulty(kGoal, kGoal, follow));
  state.counters["reports"] = benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kAvgIterations);
  PerArrangement(state);
}

void BM_TablePass(benchmark::State& state) {
  const std::vector<search::BoardBits>& table = Table();
  for (auto _ : state) {
    search::BoardBits folded = 0;
    for (const search::BoardBits board : table) folded ^= board;
    benchmark::DoNotOptimize(folded);
  }
  PerArrangement(state);
}

void BM_TwentyPushesEach(benchmark::State& state) {
  const std::vector<search::BoardBits>& table = Table();
  for (auto _ : state) {
    search::BoardBits folded = 0;
    for (const search::BoardBits board : table)
      for (std::int16_t p = 0; p < game::kSelectorPositions; ++p) folded ^= search::Pushed(board, p);
    benchmark::DoNotOptimize(folded);
  }
  PerArrangement(state);
}

BENCHMARK(BM_FullSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FollowedSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyPushesEach)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::Initialize(argc, argv);
  std::printf("13 pieces, %llu arrangements; the search must take at most 0.5 s\n",
              static_cast<unsigned long long>(search::ArrangementCount(kPieces)));
  bench::CpuTimeReporter reporter;
  reporter.RunAll();
  std::printf("\nProcessor time per arrangement:\n");
  reporter.PrintRatio("full search / table pass (the floor)", "BM_FullSearch", "BM_TablePass");
  reporter.PrintRatio("full search / twenty pushes each", "BM_FullSearch", "BM_TwentyPushesEach");
  std::printf("\nA search stopped and followed, as the designer runs it; at most 1.05:\n");
  reporter.PrintRatio("followed search / plain search", "BM_FollowedSearch", "BM_FullSearch");
  return 0;
}
