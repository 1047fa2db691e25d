// Processor time of the real main window while it waits, as a share of one core: its 20 ms timer
// and Qt's event loop run for real (offscreen platform) over a stretch of wall-clock time, first on
// a still board (no piece on a goal cell, no slide: ticks draw nothing), then on a weeping board
// (pieces resting on goal cells: a frame on every third tick).
//
//   idle_cpu_bench [--seconds=S]   S seconds of wall-clock time per board, 10 unless given
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game_window.h"
#include "process_stats.h"

namespace {

constexpr double kDefaultSeconds = 10.0;
constexpr int kSettleMs = 200;

void RunEventLoopFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Share {
  double cpuSeconds = 0;
  double wallSeconds = 0;
  long ticks = 0;
  long frames = 0;
  double OfOneCore() const { return cpuSeconds / wallSeconds; }
};

Share Measure(bench::GameWindow& game, const long& ticks, bench::Board board, double seconds) {
  bench::Arrange(game.Form().fields, board);
  // Lets the tear counters of the earlier board stop and the event loop settle.
  RunEventLoopFor(kSettleMs);
  const double cpu = bench::ProcessCpuSeconds(), wall = bench::MonotonicSeconds();
  const long ticksBefore = ticks, framesBefore = game.Frames();
  RunEventLoopFor(static_cast<int>(std::lround(seconds * 1000)));
  return {bench::ProcessCpuSeconds() - cpu, bench::MonotonicSeconds() - wall, ticks - ticksBefore,
          game.Frames() - framesBefore};
}

void Print(const char* board, const Share& share) {
  std::printf("%-15s %6.2f %% of one core  (%.3f s processor in %.2f s; %ld ticks, %ld frames drawn)\n", board,
              100 * share.OfOneCore(), share.cpuSeconds, share.wallSeconds, share.ticks, share.frames);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = kDefaultSeconds;
  for (int i = 1; i < argc; ++i) {
    constexpr char kOption[] = "--seconds=";
    if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0) seconds = std::atof(argv[i] + sizeof kOption - 1);
  }
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: idle_cpu_bench [--seconds=S]   (S > 0, 10 unless given)\n");
    return 2;
  }

  bench::GameWindow game(argc, argv);
  long ticks = 0;
  game.Form().Timer1.OnTimer([&] {
    ++ticks;
    game.Form().Timer1_Timer();
  });

  const Share still = Measure(game, ticks, bench::Board::Still, seconds);
  const Share weeping = Measure(game, ticks, bench::Board::Weeping, seconds);
  std::printf("Processor time while the window waits, 20 ms timer running, offscreen platform (load average %.2f):\n",
              bench::LoadAverage());
  Print("still board:", still);
  Print("weeping board:", weeping);
  if (still.cpuSeconds > 0) std::printf("weeping / still:  %.2f\n", weeping.OfOneCore() / still.OfOneCore());
  return 0;
}
