// A clear played tick by tick: the game's four slide frames a push on consecutive ticks, pieces
// weeping where they rest on goal cells, and the goal at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/clear_playback.h"
#include "app/still_tears.h"
#include "gameplay/board.h"
#include "search/board_bits.h"
#include "search/push_search.h"

namespace designer {
namespace {

game::Form1Fields Stage(search::BoardBits goal, search::BoardBits dealt, std::int16_t cursor) {
  game::Form1Fields f;
  game::ResetBoard(f);
  f.StageNo = 3;
  f.GoalCells = search::GridOf(goal);
  f.BoardCells = search::GridOf(dealt);
  f.CursorPos = cursor;
  return f;
}

// The start as the playback shows it: its resting pieces weeping.
game::Form1Fields Settled(game::Form1Fields f) {
  SettleTears(f);
  return f;
}

// Whether every piece on a goal cell is drawn weeping and every other piece with its eye open.
bool WeepExactlyOnGoals(const game::Form1Fields& f) {
  for (int r = 1; r <= game::kBoardSize; ++r)
    for (int c = 1; c <= game::kBoardSize; ++c)
      if ((f.TearTicks(r, c) != 0) != (f.BoardCells(r, c) == game::kTrue && f.GoalCells(r, c) == game::kTrue))
        return false;
  return true;
}

struct Played {
  std::vector<int> slideTicks;  // the ticks that drew a slide frame, from 0
  int selectorMoves = 0;
  int ticks = 0;
};

Played PlayToTheEnd(ClearPlayback& playback) {
  Played played;
  constexpr int kMostTicks = 10000;
  for (; !playback.Finished() && played.ticks < kMostTicks; ++played.ticks) {
    const ClearPlayback::Frame frame = playback.Tick();
    if (playback.Fields().SlideLine == game::kNoSlide) {
      EXPECT_TRUE(WeepExactlyOnGoals(playback.Fields()));
    }
    switch (frame) {
      case ClearPlayback::Frame::Slide: played.slideTicks.push_back(played.ticks); break;
      case ClearPlayback::Frame::Selector: ++played.selectorMoves; break;
      case ClearPlayback::Frame::None: break;
    }
  }
  return played;
}

TEST(ClearPlayback, EndsOnTheGoalAfterFourSlideFramesAPushOnConsecutiveTicks) {
  constexpr search::BoardBits kCross = 0b00100'01110'00100 << 5;
  constexpr search::BoardBits kCorners = 0b10001'00000'00000'00000'10001;
  const struct {
    search::BoardBits goal;
    search::BoardBits dealt;
    std::int16_t cursor;
  } kCases[] = {
      // The selector starts where the first push goes from: it does not move first.
      {kCross, search::Pushed(kCross, 2), 12},
      {kCross, search::Pushed(search::Pushed(search::Pushed(kCross, 1), 7), 12), 0},
      {kCorners, search::Pushed(search::Pushed(search::Pushed(search::Pushed(kCorners, 0), 5), 16), 13), 19},
  };
  for (const auto& c : kCases) {
    const std::vector<std::int16_t> pushes = search::ShortestPushes(c.dealt, c.goal);
    ASSERT_FALSE(pushes.empty());
    ClearPlayback playback(Stage(c.goal, c.dealt, c.cursor), pushes);
    EXPECT_EQ(playback.CurrentPush(), 0u);

    const Played played = PlayToTheEnd(playback);
    const game::Form1Fields& end = playback.Fields();
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(end.BoardCells, end.GoalCells);
    EXPECT_EQ(end.Cleared, game::kTrue);
    EXPECT_EQ(end.MoveCount, static_cast<std::int16_t>(pushes.size()));
    EXPECT_EQ(end.SlideLine, game::kNoSlide);
    ASSERT_EQ(played.slideTicks.size(), 4 * pushes.size());
    for (std::size_t i = 0; i < played.slideTicks.size(); i += 4)
      EXPECT_EQ(played.slideTicks[i + 3], played.slideTicks[i] + 3) << "push " << i / 4;
    EXPECT_EQ(played.selectorMoves, static_cast<int>(pushes.size()) - (pushes.front() == c.cursor ? 1 : 0));
    // After the last frame nothing moves.
    EXPECT_EQ(playback.Tick(), ClearPlayback::Frame::None);
  }
}

TEST(ClearPlayback, EveryPushWaitsForTheOneBeforeItAndRestartGoesBackToTheStart) {
  constexpr search::BoardBits kGoal = 0b11000'11000 << 10;  // columns 4 and 5 of rows 3 and 4
  const search::BoardBits dealt = search::Pushed(search::Pushed(kGoal, 3), 8);
  const game::Form1Fields start = Stage(kGoal, dealt, 0);
  const std::vector<std::int16_t> pushes = search::ShortestPushes(dealt, kGoal);
  ASSERT_EQ(pushes.size(), 2u);
  ClearPlayback playback(start, pushes);

  // The first push waits for the pause, then for the selector.
  int ticks = 0;
  while (playback.Tick() == ClearPlayback::Frame::None) ++ticks;
  EXPECT_EQ(ticks, ClearPlayback::kPauseTicks);
  while (playback.Fields().SlideLine == game::kNoSlide) playback.Tick();
  EXPECT_EQ(playback.CurrentPush(), 0u);
  while (playback.Fields().SlideLine != game::kNoSlide) playback.Tick();
  EXPECT_EQ(playback.CurrentPush(), 1u);

  playback.Restart();
  EXPECT_EQ(playback.Fields(), Settled(start));
  EXPECT_EQ(playback.CurrentPush(), 0u);
  PlayToTheEnd(playback);
  EXPECT_EQ(playback.Fields().BoardCells, start.GoalCells);
}

TEST(ClearPlayback, ShowsTheBoardAfterAnyNumberOfPushesAndPlaysOnFromThere) {
  constexpr search::BoardBits kCorners = 0b10001'00000'00000'00000'10001;
  const search::BoardBits dealt = search::Pushed(search::Pushed(search::Pushed(kCorners, 0), 5), 16);
  const std::vector<std::int16_t> pushes = search::ShortestPushes(dealt, kCorners);
  ASSERT_GE(pushes.size(), 2u);
  ClearPlayback playback(Stage(kCorners, dealt, 0), pushes);
  for (std::size_t shown : {2u, 0u, 3u, 1u, 7u}) {
    playback.ShowAfter(shown);
    const std::size_t done = std::min<std::size_t>(shown, pushes.size());
    search::BoardBits expected = dealt;
    for (std::size_t i = 0; i < done; ++i) expected = search::Pushed(expected, pushes[i]);
    EXPECT_EQ(playback.Fields().BoardCells, search::GridOf(expected)) << shown;
    EXPECT_EQ(playback.Done(), done) << shown;
    EXPECT_EQ(playback.Fields().MoveCount, static_cast<std::int16_t>(done)) << shown;
    EXPECT_EQ(playback.Fields().SlideLine, game::kNoSlide) << shown;
    EXPECT_TRUE(WeepExactlyOnGoals(playback.Fields())) << shown;
    if (done > 0) {
      EXPECT_EQ(playback.Fields().CursorPos, pushes[done - 1]) << shown;
    }
  }
  playback.ShowAfter(1);
  const Played rest = PlayToTheEnd(playback);
  EXPECT_EQ(rest.slideTicks.size(), 4 * (pushes.size() - 1));
  EXPECT_EQ(playback.Fields().BoardCells, playback.Fields().GoalCells);
}

TEST(ClearPlayback, NoPushesIsFinishedAtOnce) {
  const game::Form1Fields start = Stage(0b111, 0b111, 0);
  ClearPlayback playback(start, {});
  EXPECT_TRUE(playback.Finished());
  EXPECT_EQ(playback.Tick(), ClearPlayback::Frame::None);
  EXPECT_EQ(playback.Fields(), Settled(start));
  // A solved board shows every piece weeping, as the game's last frame of a clear does.
  EXPECT_TRUE(WeepExactlyOnGoals(playback.Fields()));
  EXPECT_EQ(playback.Fields().TearTicks(5, 1), 0);
  EXPECT_EQ(playback.Fields().TearTicks(1, 1), kStillTearTicks);
}

}  // namespace
}  // namespace designer
