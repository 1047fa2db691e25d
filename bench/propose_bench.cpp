// Proposing stages from the shipped atlas, as the designer's 提案 dialog does at every settled
// change of its controls and `ringshift-stages --propose` does once: every class filtered, sorted
// along the curve. Each filter's median processor time (what the work costs, whatever else the
// machine runs) is shown against the budget of a list that shows at once (100 ms), as a ratio;
// below 1 it does.
//
//   propose_bench [--runs=N]   N runs of each filter (9)
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "median.h"
#include "options.h"
#include "process_stats.h"
#include "search/atlas.h"
#include "search/propose.h"

namespace {

constexpr double kAtOnceSeconds = 0.1;

}  // namespace

int main(int argc, char** argv) {
  const search::Atlas atlas = search::Atlas::Load(RINGSHIFT_SHIPPED_ATLAS);
  const int runs = bench::IntOption(argc, argv, "--runs", 9);
  search::ProposalFilter everything;
  search::ProposalFilter hardest;
  hardest.pieces = {10, 12};
  hardest.worst = {14, 14};
  search::ProposalFilter plain = everything;
  plain.symmetry = search::SymmetryFilter{search::SymmetryKind::kAny, false};
  const struct {
    const char* name;
    const search::ProposalFilter& filter;
  } cases[] = {{"every class", everything}, {"10-12 pieces, worst 14", hardest}, {"no symmetry", plain}};

  std::printf("%zu classes in the shipped atlas, %d runs of each; load average %.2f\n", atlas.ClassCount(), runs,
              bench::LoadAverage());
  for (const auto& [name, filter] : cases) {
    std::vector<double> seconds;
    std::size_t found = 0;
    for (int run = 0; run < runs; ++run) {
      const double start = bench::ProcessCpuSeconds();
      found = search::Propose(atlas, filter).size();
      seconds.push_back(bench::ProcessCpuSeconds() - start);
    }
    const double median = bench::Median(seconds);
    std::printf("  %-24s %7zu proposals  %7.1f ms  %.2f of the budget\n", name, found, median * 1000,
                median / kAtOnceSeconds);
  }
  return EXIT_SUCCESS;
}
