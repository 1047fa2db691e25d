// Start-up time and resident memory of the game against the least Qt widget program, each started
// as a child process again and again (the benchmarks' settings file), under a real X server (Xvfb,
// when it is installed) and on Qt's offscreen platform:
//
// - start: from just before this program starts the probe (posix_spawn) to the moment the probe's
//   first frame is on screen, that is, right after the first paint of its window was handled and
//   flushed. The game's probe is built like the game program (first_frame_game.cpp); its first
//   frame is the scene that the main window's Load drew.
// - memory: the probe's peak (VmHWM) and current (VmRSS) resident memory after that first frame
//   and a few more.
//
// One run of each probe warms the file cache first and is not counted; medians over the runs.
//
//   launch_bench [--runs=N]   N counted runs of each probe, 7 unless given
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_environment.h"
#include "child_process.h"
#include "median.h"
#include "probe_report.h"
#include "x_server.h"

namespace {

constexpr int kDefaultRuns = 7;

struct Sample {
  double startMs = 0;
  double peakMb = 0;
  double currentMb = 0;
};

// Starts the probe, reads its report and waits for it to end.
std::optional<Sample> RunProbe(const std::filesystem::path& program, const bench::XServer* server) {
  const std::int64_t started = bench::MonotonicNanoseconds();
  bench::ChildProcess probe(program.string(), {{}, bench::PlatformEnvironment(server), true, true});
  const auto output = probe.Finish();
  const auto report = output ? bench::ParseProbeReport(*output) : std::nullopt;
  if (!report) {
    std::fprintf(stderr, "launch_bench: %s failed or reported nothing\n", program.c_str());
    return std::nullopt;
  }
  return Sample{static_cast<double>(report->firstFrameNs - started) / 1e6,
                static_cast<double>(report->memory.peakKb) / 1024,
                static_cast<double>(report->memory.currentKb) / 1024};
}

struct Medians {
  double startMs, peakMb, currentMb;
};

Medians MediansOf(const std::vector<Sample>& samples) {
  std::vector<double> start, peak, current;
  for (const Sample& s : samples) {
    start.push_back(s.startMs);
    peak.push_back(s.peakMb);
    current.push_back(s.currentMb);
  }
  return {bench::Median(start), bench::Median(peak), bench::Median(current)};
}

bool Report(const char* platform, const bench::XServer* server, int runs) {
  const std::filesystem::path game = bench::ProgramFolder() / "first_frame_game";
  const std::filesystem::path qt = bench::ProgramFolder() / "first_frame_qt";
  std::vector<Sample> gameSamples, qtSamples;
  // The first run of each only warms the file cache.
  for (int i = -1; i < runs; ++i) {
    const auto g = RunProbe(game, server);
    const auto q = RunProbe(qt, server);
    if (!g || !q) return false;
    if (i < 0) continue;
    gameSamples.push_back(*g);
    qtSamples.push_back(*q);
  }

  const Medians g = MediansOf(gameSamples), q = MediansOf(qtSamples);
  std::printf("\n%s: medians of %d runs each; the game's probe stops at its first frame:\n", platform, runs);
  std::printf("%-34s %10s %10s %10s\n", "", "game", "Qt window", "game / Qt");
  std::printf("%-34s %10.1f %10.1f %10.2f\n", "start to first frame (ms)", g.startMs, q.startMs, g.startMs / q.startMs);
  std::printf("%-34s %10.1f %10.1f %10.2f\n", "peak resident memory VmHWM (MiB)", g.peakMb, q.peakMb,
              g.peakMb / q.peakMb);
  std::printf("%-34s %10.1f %10.1f %10.2f\n", "resident memory VmRSS (MiB)", g.currentMb, q.currentMb,
              g.currentMb / q.currentMb);
  std::printf("(memory after the first frame and %d more; load average %.2f)\n", bench::kFramesAfterFirst,
              bench::LoadAverage());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = kDefaultRuns;
  for (int i = 1; i < argc; ++i) {
    constexpr char kOption[] = "--runs=";
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0) runs = std::atoi(argv[i] + sizeof kOption - 1);
  }
  if (runs < 1) {
    std::fprintf(stderr, "usage: launch_bench [--runs=N]   (N >= 1, 7 unless given)\n");
    return 2;
  }

  const bench::BenchEnvironment environment;
  if (const auto server = bench::XServer::Start()) {
    if (!Report("Under Xvfb (a real X server, no window manager)", server.get(), runs)) return 1;
  } else {
    std::printf("\nXvfb not found or not starting: no figures under a real X server.\n");
  }
  return Report("On Qt's offscreen platform", nullptr, runs) ? 0 : 1;
}
