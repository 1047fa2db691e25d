// The stage checker on the whole shipped set, as `ringshift-stages -j 1` and `-j 2` check it:
// every stage dealt as a fresh start deals it, then measured. Wall time, since the point is the
// threads; each count of threads runs in turn with the other, so that the machine's other load
// falls on both alike, and the ratio is one of medians. Processor time is shown beside it: what
// the threads cost together against one thread alone.
//
//   stage_set_bench [--runs=N] [--stages=N]   N runs of each (3), the first N stages (all)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker/stage_check.h"
#include "median.h"
#include "options.h"
#include "process_stats.h"
#include "settings/settings_file.h"

namespace {

struct Sample {
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

Sample Check(const checker::StageSource& source, unsigned threads) {
  const double wall = bench::MonotonicSeconds(), cpu = bench::ProcessCpuSeconds();
  const std::vector<checker::StageReport> reports = checker::CheckStages(source, std::nullopt, {threads, {}});
  if (reports.size() != static_cast<std::size_t>(source.stageCount)) std::abort();
  return {bench::MonotonicSeconds() - wall, bench::ProcessCpuSeconds() - cpu};
}

}  // namespace

int main(int argc, char** argv) {
  const char* const file = RINGSHIFT_SHIPPED_STAGES;
  checker::StageSource source;
  source.stageCount = settings::ReadStageCount(file);
  source.stageCount = static_cast<std::int16_t>(bench::IntOption(argc, argv, "--stages", source.stageCount));
  source.findRow = [file](std::int16_t stage, int row) { return settings::FindPatternRow(file, stage, row); };
  source.readRow = [file](std::int16_t stage, int row) { return settings::ReadPatternRowFrom(file, stage, row); };
  source.readRecord = [file](std::int16_t stage) {
    const settings::StageRecord record = settings::ReadStageRecord(stage, file);
    return checker::StoredRecord{record.best, record.name};
  };
  const int runs = bench::IntOption(argc, argv, "--runs", 3);

  std::printf("%d stages of the shipped set, %d runs with 1 and with 2 threads; load average %.2f\n", source.stageCount,
              runs, bench::LoadAverage());
  std::vector<double> wall[2], cpu[2];
  for (int run = 0; run < runs; ++run) {
    for (const unsigned threads : {1u, 2u}) {
      const Sample sample = Check(source, threads);
      wall[threads - 1].push_back(sample.wallSeconds);
      cpu[threads - 1].push_back(sample.cpuSeconds);
      std::printf("  %u thread%s: %7.2f s wall, %7.2f s processor\n", threads, threads == 1 ? " " : "s",
                  sample.wallSeconds, sample.cpuSeconds);
      std::fflush(stdout);
    }
  }
  std::printf("load average now %.2f\n\n", bench::LoadAverage());
  std::printf("%-40s %8.2f\n", "2 threads / 1 thread, wall (at most 0.6)",
              bench::Median(wall[1]) / bench::Median(wall[0]));
  std::printf("%-40s %8.2f\n", "2 threads / 1 thread, processor", bench::Median(cpu[1]) / bench::Median(cpu[0]));
  return 0;
}
