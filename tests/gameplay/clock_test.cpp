#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game
