// Google Benchmark's usual table, keeping each benchmark's processor time per iteration for the
// ratios printed after it: on a shared machine, wall time also counts the time a benchmark waited
// for a processor.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class CpuTimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
  }

  // Prints "label: measured / reference" when both ran (a filter may have left one out).
  void PrintRatio(const char* label, const std::string& measured, const std::string& reference) const {
    const auto a = times_.find(measured), b = times_.find(reference);
    if (a != times_.end() && b != times_.end() && b->second > 0) std::printf("%-40s %8.2f\n", label, a->second / b->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace bench
