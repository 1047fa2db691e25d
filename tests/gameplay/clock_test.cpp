#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/board.h"
#include "gameplay/clock.h"
#include "gameplay/player_input.h"
#include "gameplay/slide.h"

namespace game {
namespace {

Form1Fields Fresh() {
  Form1Fields f;
  ResetBoard(f);
  return f;
}

TEST(ClockTick, NothingToDrawWithoutRestingPiecesOrSlide) {
  Form1Fields f = Fresh();
  f.BoardCells(1, 1) = kTrue;  // a piece, but not on a goal cell
  f.GoalCells(2, 2) = kTrue;   // a goal cell, but empty
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ClockTick(f), TickOutcome::Nothing);
  EXPECT_EQ(f.TickCount, 0);
}

TEST(ClockTick, ARestingPieceCyclesItsTearsEveryThirdTick) {
  Form1Fields f = Fresh();
  f.BoardCells(3, 3) = f.GoalCells(3, 3) = kTrue;
  std::vector<int> shown;
  for (int tick = 1; tick <= 36; ++tick) {
    const TickOutcome outcome = ClockTick(f);
    EXPECT_EQ(outcome, tick % 3 == 0 ? TickOutcome::Redraw : TickOutcome::Nothing) << tick;
    if (tick % 3 == 0) shown.push_back(f.TearTicks(3, 3));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

TEST(ClockTick, AStoppedCounterRedrawsOnceAndTheCounterBelongsToTheCell) {
  Form1Fields f = Fresh();
  f.GoalCells(1, 1) = kTrue;
  f.TearTicks(1, 1) = 4;  // its piece has gone
  ClockTick(f);
  ClockTick(f);
  EXPECT_EQ(ClockTick(f), TickOutcome::Redraw);
  EXPECT_EQ(f.TearTicks(1, 1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ClockTick(f), TickOutcome::Nothing);

  // Another piece arriving on the cell runs on from the cell's counter.
  f.TearTicks(1, 1) = 6;
  f.BoardCells(1, 1) = kTrue;
  for (int i = 0; i < 3; ++i) ClockTick(f);
  EXPECT_EQ(f.TearTicks(1, 1), 7);
}

TEST(ClockTick, ASlideRedrawsEveryTickAndCommitsOnTheThird) {
  Form1Fields f = Fresh();
  f.CursorPos = 2;
  ASSERT_TRUE(KeyDown(f, kKeySpace));
  AdvanceSlide(f);  // the key's own repaint draws the first frame
  int ticks = 0;
  while (f.SlideLine != kNoSlide) {
    ASSERT_EQ(ClockTick(f), TickOutcome::Redraw);
    AdvanceSlide(f);  // the redraw
    ++ticks;
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(f.MoveCount, 1);
}

TEST(ClockTick, ASolvedBoardCompletesOnTheNextThirdTick) {
  Form1Fields f = Fresh();
  f.Cleared = kTrue;
  f.BoardCells(1, 1) = f.GoalCells(1, 1) = kTrue;
  EXPECT_EQ(ClockTick(f), TickOutcome::Nothing);
  EXPECT_EQ(ClockTick(f), TickOutcome::Nothing);
  EXPECT_EQ(ClockTick(f), TickOutcome::CompleteStage);
  EXPECT_EQ(f.TearTicks(1, 1), 0);  // no counter moves on the completing tick
}

// The boards whose coming ticks the clock's economy has to judge, at every phase of the divider.
struct Timing {
  const char* board;
  std::function<void(Form1Fields&)> arrange;
  std::optional<std::int64_t> fromPhase0, fromPhase1, fromPhase2;
};

std::vector<Timing> Timings() {
  return {
      {"empty goal, piece elsewhere",
       [](Form1Fields& f) {
         f.GoalCells(2, 2) = kTrue;
         f.BoardCells(1, 1) = kTrue;
       },
       std::nullopt, std::nullopt, std::nullopt},
      {"piece weeping", [](Form1Fields& f) { f.BoardCells(3, 3) = f.GoalCells(3, 3) = kTrue; }, 3, 2, 1},
      {"counter to stop", [](Form1Fields& f) { f.TearTicks(4, 4) = 7; }, 3, 2, 1},
      {"slide running",
       [](Form1Fields& f) {
         f.CursorPos = 2;
         KeyDown(f, kKeySpace);
       },
       1, 1, 1},
      {"solved", [](Form1Fields& f) { f.Cleared = kTrue; }, 3, 2, 1},
  };
}

TEST(TicksUntilChange, CountsToTheFirstTickThatCanChangeAnything) {
  for (const Timing& timing : Timings()) {
    const std::optional<std::int64_t> expected[] = {timing.fromPhase0, timing.fromPhase1, timing.fromPhase2};
    for (std::int16_t phase = 0; phase < 3; ++phase) {
      Form1Fields f = Fresh();
      timing.arrange(f);
      f.TickCount = phase;
      EXPECT_EQ(TicksUntilChange(f), expected[phase]) << timing.board << ", TickCount " << phase;
    }
  }
}

// The ticks before that one change nothing but the divider, exactly as PassQuietTicks passes
// them; the one it names does change something.
TEST(TicksUntilChange, TheTicksBeforeItAreQuietAndPassQuietTicksPassesThem) {
  for (const Timing& timing : Timings()) {
    for (std::int16_t phase = 0; phase < 3; ++phase) {
      SCOPED_TRACE(std::string(timing.board) + ", TickCount " + std::to_string(phase));
      Form1Fields f = Fresh();
      timing.arrange(f);
      f.TickCount = phase;
      const std::optional<std::int64_t> until = TicksUntilChange(f);
      const std::int64_t quiet = until ? *until - 1 : 100;
      Form1Fields ticked = f;
      for (std::int64_t i = 0; i < quiet; ++i) ASSERT_EQ(ClockTick(ticked), TickOutcome::Nothing) << i;
      Form1Fields passed = f;
      PassQuietTicks(passed, quiet);
      EXPECT_EQ(passed, ticked);
      f.TickCount = ticked.TickCount;
      EXPECT_EQ(ticked, f);  // only the divider moved
      if (until) {
        EXPECT_NE(ClockTick(ticked), TickOutcome::Nothing);
      }
    }
  }
}

}  // namespace
}  // namespace game
