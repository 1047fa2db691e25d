// Start-up time and resident memory of the game against the least Qt widget program, each started
// as a child process again and again (offscreen platform, the benchmarks' settings file):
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
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_environment.h"
#include "probe_report.h"

extern char** environ;

namespace {

constexpr int kDefaultRuns = 7;

struct Sample {
  double startMs = 0;
  double peakMb = 0;
  double currentMb = 0;
};

std::filesystem::path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Starts the probe, reads its report and waits for it to end.
std::optional<Sample> RunProbe(const std::filesystem::path& program) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};

  const std::int64_t started = bench::MonotonicNanoseconds();
  pid_t pid = 0;
  const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (error != 0) {
    close(out[0]);
    std::fprintf(stderr, "launch_bench: cannot start %s: %s\n", path.c_str(), std::strerror(error));
    return std::nullopt;
  }
  std::string output;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const auto report = bench::ParseProbeReport(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !report) {
    std::fprintf(stderr, "launch_bench: %s failed (status %d) or reported nothing\n", path.c_str(), status);
    return std::nullopt;
  }
  return Sample{static_cast<double>(report->firstFrameNs - started) / 1e6,
                static_cast<double>(report->memory.peakKb) / 1024, static_cast<double>(report->memory.currentKb) / 1024};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
  return {Median(start), Median(peak), Median(current)};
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
  const std::filesystem::path game = ProgramFolder() / "first_frame_game";
  const std::filesystem::path qt = ProgramFolder() / "first_frame_qt";
  std::vector<Sample> gameSamples, qtSamples;
  // The first run of each only warms the file cache.
  for (int i = -1; i < runs; ++i) {
    const auto g = RunProbe(game);
    const auto q = RunProbe(qt);
    if (!g || !q) return 1;
    if (i < 0) continue;
    gameSamples.push_back(*g);
    qtSamples.push_back(*q);
  }

  const Medians g = MediansOf(gameSamples), q = MediansOf(qtSamples);
  std::printf("Medians of %d runs each, offscreen platform; the game's probe stops at its first frame:\n", runs);
  std::printf("%-34s %10s %10s %10s\n", "", "game", "Qt window", "game / Qt");
  std::printf("%-34s %10.1f %10.1f %10.2f\n", "start to first frame (ms)", g.startMs, q.startMs, g.startMs / q.startMs);
  std::printf("%-34s %10.1f %10.1f %10.2f\n", "peak resident memory VmHWM (MiB)", g.peakMb, q.peakMb, g.peakMb / q.peakMb);
  std::printf("%-34s %10.1f %10.1f %10.2f\n", "resident memory VmRSS (MiB)", g.currentMb, q.currentMb,
              g.currentMb / q.currentMb);
  std::printf("(memory after the first frame and %d more; load average %.2f)\n", bench::kFramesAfterFirst,
              bench::LoadAverage());
  return 0;
}
