// Google Benchmark's usual table, keeping each benchmark's processor time per iteration for the
// ratios printed after it: on a shared machine, wall time also counts the time a benchmark waited
// for a processor. Each benchmark runs several times (five unless --benchmark_repetitions says
// otherwise), and a ratio is one of medians.
//
//   int main(int argc, char** argv) {
//     bench::Initialize(argc, argv);
//     bench::CpuTimeReporter reporter;
//     reporter.RunAll();
//     reporter.PrintRatio("a / b", "BM_A", "BM_B");
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "median.h"

namespace bench {

class CpuTimeReporter : public benchmark::ConsoleReporter {
 public:
  // Runs the benchmarks that the command line selects, then ends Google Benchmark.
  void RunAll() {
    benchmark::RunSpecifiedBenchmarks(this);
    benchmark::Shutdown();
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
  }

  // Prints "label: measured / reference" when both ran (a filter may have left one out).
  void PrintRatio(const char* label, const std::string& measured, const std::string& reference) const {
    const auto a = times_.find(measured), b = times_.find(reference);
    if (a == times_.end() || b == times_.end()) return;
    const double denominator = Median(b->second);
    if (denominator > 0) std::printf("%-40s %8.2f\n", label, Median(a->second) / denominator);
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

// Starts Google Benchmark on the command line, with --benchmark_repetitions=5 added when it names no
// number of repetitions; argc and argv are left with the arguments it did not take.
inline void Initialize(int& argc, char**& argv) {
  static char kFive[] = "--benchmark_repetitions=5";
  constexpr std::size_t kOption = sizeof "--benchmark_repetitions=" - 1;
  static std::vector<char*> arguments;
  arguments.assign(argv, argv + argc);
  const bool given = std::any_of(arguments.begin(), arguments.end(),
                                 [](const char* a) { return std::strncmp(a, kFive, kOption) == 0; });
  if (!given) arguments.push_back(kFive);
  argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
}

}  // namespace bench
