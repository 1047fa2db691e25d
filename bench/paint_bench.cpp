// The cost of one frame of the real main window: its Paint handler, which draws the scene through
// the drawing library over the last frame where the two differ (DrawBoard) and shows it in the
// window at once, on a board of 15 pieces, 6 of them weeping on goal cells whose tears move on
// before each frame, and with a slide crossing the board's edge. It is reported against one memory
// copy of a 352 x 418 x 4-byte frame measured in the same run, as processor time per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cpu_time_reporter.h"
#include "game_window.h"
#include "gameplay/clock.h"

namespace {

constexpr int kWidth = 352, kHeight = 418;

// Three ticks of the clock move the tears on once.
void NextTears(game::Form1Fields& fields) {
  for (int tick = 0; tick < 3; ++tick) game::ClockTick(fields);
}

void BM_PaintWeeping(benchmark::State& state, bench::GameWindow& game) {
  bench::ArrangeWeeping(game.Form().fields);
  for (auto _ : state) {
    NextTears(game.Form().fields);
    game.Form().Form_Paint();
  }
}

void BM_PaintSliding(benchmark::State& state, bench::GameWindow& game) {
  game::Form1Fields& fields = game.Form().fields;
  bench::ArrangeWeeping(fields);
  std::int16_t step = 0;
  for (auto _ : state) {
    // The three offset frames in turn; the paint would commit the move after the third.
    bench::StartSlide(fields, static_cast<std::int16_t>(1 + step));
    step = static_cast<std::int16_t>((step + 1) % 3);
    game.Form().Form_Paint();
  }
}

// The same paint with the window hidden: the scene is composed but nothing is shown.
void BM_ComposeOnly(benchmark::State& state, bench::GameWindow& game) {
  bench::ArrangeWeeping(game.Form().fields);
  game.Form().Hide();
  for (auto _ : state) {
    NextTears(game.Form().fields);
    game.Form().Form_Paint();
  }
  game.Form().Show();
}

void BM_FrameCopy(benchmark::State& state) {
  std::vector<std::uint32_t> from(std::size_t{kWidth} * kHeight, 0xFF102030u), to(std::size_t{kWidth} * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::Initialize(argc, argv);
  bench::GameWindow game(argc, argv);
  // The benchmark gives the frames itself.
  game.Form().Timer1.SetEnabled(false);

  benchmark::RegisterBenchmark("BM_PaintWeeping", [&game](benchmark::State& state) { BM_PaintWeeping(state, game); });
  benchmark::RegisterBenchmark("BM_PaintSliding", [&game](benchmark::State& state) { BM_PaintSliding(state, game); });
  benchmark::RegisterBenchmark("BM_ComposeOnly", [&game](benchmark::State& state) { BM_ComposeOnly(state, game); });
  benchmark::RegisterBenchmark("BM_FrameCopy", BM_FrameCopy);
  bench::CpuTimeReporter reporter;
  reporter.RunAll();

  std::printf("\nProcessor time per frame, against one frame copy (352 x 418 x 4 bytes):\n");
  reporter.PrintRatio("paint, weeping board / frame copy:", "BM_PaintWeeping", "BM_FrameCopy");
  reporter.PrintRatio("paint, sliding line / frame copy:", "BM_PaintSliding", "BM_FrameCopy");
  reporter.PrintRatio("composed, not shown / frame copy:", "BM_ComposeOnly", "BM_FrameCopy");
  return 0;
}
