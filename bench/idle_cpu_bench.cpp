// What the game costs while it sits open, measured as a user would see it: the real program,
// started as a child process, on a board where nothing animates and on the start board of the
// shipped stage set, where pieces weep (a frame every third tick), each next to a bare Qt window
// (first_frame_qt --stay-open) measured in the same run, and to a bare Qt window that repaints a
// square as often as the weeping board draws (--blink): the least such an animation costs here. Under a real X server
// (Xvfb, when it is installed) and on Qt's offscreen platform, it prints each program's share of one core, the X
// server's share while it ran, and the program's wake-ups a second (voluntary context switches of
// all its threads; of its main thread alone in brackets), as medians over the runs. Last, the
// weeping board and the blinking window open at once, each run measuring both over the same
// seconds: the ratio least swayed by the machine's drift.
//
//   idle_cpu_bench [--seconds=S] [--runs=N]   S seconds of each measurement (10), N runs (3)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_environment.h"
#include "child_process.h"
#include "median.h"
#include "process_stats.h"
#include "x_server.h"

namespace {

// Start-up is over and the window shows its first frames by then.
constexpr auto kSettle = std::chrono::milliseconds(2000);

struct Figures {
  double cpuPercent = 0;
  double serverPercent = 0;
  double wakeupsPerSecond = 0;
  double mainThreadWakeupsPerSecond = 0;
};

struct Subject {
  const char* name;
  std::string program;
  std::vector<std::string> arguments;
  std::optional<std::string> fixture;  // the settings file; none: the shipped stage set
};

// A subject started in a configuration folder of its own, for as long as this lives.
class OpenProgram {
 public:
  OpenProgram(const Subject& subject, const bench::XServer* server)
      : name_(subject.name), config_(subject.fixture), child_(subject.program, Options(subject, server, config_)) {}

  // What it has used so far; ends the benchmark when it is no longer running.
  bench::ProcessUse Use() const {
    const auto use = bench::ReadProcessUse(child_.Pid());
    if (!use) {
      std::fprintf(stderr, "idle_cpu_bench: %s ended early\n", name_);
      std::exit(1);
    }
    return *use;
  }

 private:
  static bench::ChildProcess::Options Options(const Subject& subject, const bench::XServer* server,
                                              const bench::ConfigFolder& config) {
    std::vector<std::string> environment = bench::PlatformEnvironment(server);
    environment.push_back("XDG_CONFIG_HOME=" + config.Path().string());
    return {subject.arguments, environment, false, true};
  }

  const char* name_;
  bench::ConfigFolder config_;
  bench::ChildProcess child_;
};

Figures Measure(const Subject& subject, const bench::XServer* server, double seconds) {
  const OpenProgram program(subject, server);
  std::this_thread::sleep_for(kSettle);

  auto serverCpu = [&] {
    if (server == nullptr) return 0.0;
    return bench::ReadProcessUse(server->Pid()).value_or(bench::ProcessUse{}).cpuSeconds;
  };
  const bench::ProcessUse before = program.Use();
  const double serverBefore = serverCpu(), wallBefore = bench::MonotonicSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const bench::ProcessUse after = program.Use();
  const double serverAfter = serverCpu(), wall = bench::MonotonicSeconds() - wallBefore;
  return {100 * (after.cpuSeconds - before.cpuSeconds) / wall, 100 * (serverAfter - serverBefore) / wall,
          static_cast<double>(after.wakeups - before.wakeups) / wall,
          static_cast<double>(after.mainThreadWakeups - before.mainThreadWakeups) / wall};
}

// The two programs open at the same time, each measured over the same `seconds` again and again:
// whatever else the machine does then sways both alike, which programs measured one after the other
// do not share. The X server serves both, so its share is left out. The median of the ratios of
// the first program's processor time to the second's.
double SideBySide(const Subject& first, const Subject& second, const bench::XServer* server, double seconds, int runs) {
  const OpenProgram a(first, server), b(second, server);
  std::this_thread::sleep_for(kSettle);
  std::vector<double> ratios;
  for (int run = 0; run < runs; ++run) {
    const double a0 = a.Use().cpuSeconds, b0 = b.Use().cpuSeconds;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double a1 = a.Use().cpuSeconds, b1 = b.Use().cpuSeconds;
    if (b1 > b0) ratios.push_back((a1 - a0) / (b1 - b0));
  }
  return bench::Median(ratios);
}

void Report(const char* platform, const std::vector<Subject>& subjects, const bench::XServer* server, double seconds,
            int runs) {
  std::map<std::string, std::vector<Figures>> samples;
  for (int run = 0; run < runs; ++run)
    for (const Subject& subject : subjects) samples[subject.name].push_back(Measure(subject, server, seconds));
  auto median = [&](const char* name, double Figures::*figure) {
    std::vector<double> values;
    for (const Figures& f : samples[name]) values.push_back(f.*figure);
    return bench::Median(values);
  };

  std::printf("\n%s: medians of %d runs of %.0f s each (load average %.2f)\n", platform, runs, seconds,
              bench::LoadAverage());
  std::printf("%-16s %14s %14s %22s\n", "", "program, %", "X server, %", "wake-ups/s (main)");
  for (const Subject& subject : subjects) {
    char serverShare[32] = "-";
    if (server != nullptr)
      std::snprintf(serverShare, sizeof serverShare, "%.3f", median(subject.name, &Figures::serverPercent));
    std::printf("%-16s %14.3f %14s %13.1f (%5.1f)\n", subject.name, median(subject.name, &Figures::cpuPercent),
                serverShare, median(subject.name, &Figures::wakeupsPerSecond),
                median(subject.name, &Figures::mainThreadWakeupsPerSecond));
  }
  const char *bare = subjects[0].name, *still = subjects[1].name, *weeping = subjects[2].name;
  auto total = [&](const char* name) {
    return median(name, &Figures::cpuPercent) + median(name, &Figures::serverPercent);
  };
  std::printf("%s: %+.3f %% of one core and %+.1f wake-ups/s against the %s\n", still,
              median(still, &Figures::cpuPercent) - median(bare, &Figures::cpuPercent),
              median(still, &Figures::wakeupsPerSecond) - median(bare, &Figures::wakeupsPerSecond), bare);
  const char* blinking = subjects[3].name;
  std::printf("%s: program and X server %.3f %% of one core (%s %.3f %%, %s %.3f %%), %.1f wake-ups/s\n", weeping,
              total(weeping), bare, total(bare), blinking, total(blinking),
              median(weeping, &Figures::wakeupsPerSecond));
  if (total(blinking) > 0) {
    // Each run measures the two one after the other, so the median of the runs' own ratios is less
    // swayed by what the machine does from one run to the next than the ratio of the medians.
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
      const Figures& w = samples[weeping][run];
      const Figures& b = samples[blinking][run];
      if (const double both = b.cpuPercent + b.serverPercent; both > 0)
        ratios.push_back((w.cpuPercent + w.serverPercent) / both);
    }
    std::printf("%s against the %s: %.2fx (median of each run's own ratio %.2fx)\n", weeping, blinking,
                total(weeping) / total(blinking), bench::Median(ratios));
    std::printf("%s against the %s, both open at once, the program alone: %.2fx (median of %d times %.0f s)\n", weeping,
                blinking, SideBySide(subjects[2], subjects[3], server, seconds, runs), runs, seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    constexpr char kSeconds[] = "--seconds=", kRuns[] = "--runs=";
    if (std::strncmp(argv[i], kSeconds, sizeof kSeconds - 1) == 0) seconds = std::atof(argv[i] + sizeof kSeconds - 1);
    if (std::strncmp(argv[i], kRuns, sizeof kRuns - 1) == 0) runs = std::atoi(argv[i] + sizeof kRuns - 1);
  }
  if (!(seconds > 0) || runs < 1) {
    std::fprintf(stderr, "usage: idle_cpu_bench [--seconds=S] [--runs=N]   (S > 0, 10 unless given; N >= 1, 3)\n");
    return 2;
  }

  const std::string folder = bench::ProgramFolder().string();
  // The bare window first, the still board second, the weeping board third.
  const std::vector<Subject> subjects = {
      {"bare Qt window", folder + "/first_frame_qt", {"--stay-open"}, std::nullopt},
      {"still board", folder + "/ringshift", {}, "still.ini"},
      {"weeping board", folder + "/ringshift", {}, std::nullopt},
      {"blinking window", folder + "/first_frame_qt", {"--stay-open", "--blink"}, std::nullopt},
  };
  std::printf(
      "Processor share and wake-ups of programs that sit open; the game's weeping board is the\n"
      "start board of the shipped stage set, its still board a stage whose one piece lies off its goal.\n");
  if (const auto server = bench::XServer::Start()) {
    Report("Under Xvfb (a real X server, no window manager)", subjects, server.get(), seconds, runs);
  } else {
    std::printf("\nXvfb not found or not starting: no figures under a real X server.\n");
  }
  Report("On Qt's offscreen platform", subjects, nullptr, seconds, runs);
  return 0;
}
