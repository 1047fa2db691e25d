/*
 * Checks KeyDown and the stage-button and stage-menu helpers. KeyDown's bool result is whether the
 * fields changed enough to need a repaint. Arrow keys step CursorPos through positions 0 to 19
 * with wrap, space starts a slide on the selected position, and no key is taken while Cleared is
 * set. StageButtonAt maps a click point to an item, and StageDelta turns an item into its stage
 * step.
 */
#include <gtest/gtest.h>

#include "gameplay/board.h"
#include "gameplay/player_input.h"

namespace game {
namespace {

// Reset fields with the selector at the given position and no slide running.
Form1Fields Idle(std::int16_t position) {
  Form1Fields f;
  ResetBoard(f);
  f.CursorPos = position;
  return f;
}

TEST(KeyDown, ArrowsMoveTheSelectorAroundWithWrap) {
  struct Case {
    std::int16_t from, key, to;
  };
  // Right counts the position down and left counts it up: 0 right wraps to 19, 19 left wraps to 0,
  // and from 5 right gives 4 and left gives 6.
  const Case cases[] = {{0, kKeyRight, 19}, {19, kKeyLeft, 0}, {5, kKeyRight, 4}, {5, kKeyLeft, 6}};
  for (const Case& c : cases) {
    Form1Fields f = Idle(c.from);
    EXPECT_TRUE(KeyDown(f, c.key));
    EXPECT_EQ(f.CursorPos, c.to);
  }
}

TEST(KeyDown, SpaceStartsOneSlideAndOtherKeysDoNothing) {
  Form1Fields f = Idle(14);
  EXPECT_TRUE(KeyDown(f, kKeySpace));
  EXPECT_EQ(f.SlideLine, 14);
  EXPECT_EQ(f.SlideStep, 1);

  // Step 2 puts the slide mid-way, so the second space must neither restart it nor report a
  // repaint.
  f.SlideStep = 2;
  const Form1Fields during = f;
  EXPECT_FALSE(KeyDown(f, kKeySpace));  // no second slide, no repaint
  EXPECT_EQ(f.SlideLine, during.SlideLine);
  EXPECT_EQ(f.SlideStep, during.SlideStep);
  EXPECT_TRUE(KeyDown(f, kKeyRight));  // arrows still move the selector
  EXPECT_EQ(f.CursorPos, 13);
  EXPECT_EQ(f.SlideLine, 14);

  Form1Fields idle = Idle(3);
  // The virtual-key codes for up, down, return, 'A' and F1.
  for (int key : {38, 40, 13, 65, 112}) {
    EXPECT_FALSE(KeyDown(idle, static_cast<std::int16_t>(key)));
    EXPECT_EQ(idle.CursorPos, 3);
    EXPECT_EQ(idle.SlideLine, kNoSlide);
  }
}

TEST(KeyDown, EveryKeyIsIgnoredWhileTheStageIsCleared) {
  for (std::int16_t key : {kKeyLeft, kKeyRight, kKeySpace}) {
    Form1Fields f = Idle(7);
    f.Cleared = kTrue;
    EXPECT_FALSE(KeyDown(f, key));
    EXPECT_EQ(f.CursorPos, 7);
    EXPECT_EQ(f.SlideLine, kNoSlide);
  }
}

TEST(StageButtons, CirclesOfRadius23InTheirOrder) {
  struct Case {
    float x, y;
    std::int16_t delta;  // 0: no button
  };
  // The circles are centred at y 28 and x 43, 109, 242 and 308, with steps -1, -10, +10 and +1.
  // The edge counts as inside: (66, 28) and (43, 5) are 23 away and hit, while (67, 28) and (43,
  // 4) miss.
  const Case cases[] = {
      {66, 28, -1},  {67, 28, 0},  {43, 28, -1}, {43, 5, -1},  {43, 4, 0}, {109, 28, -10},
      {242, 28, 10}, {308, 28, 1}, {175, 28, 0}, {308, 52, 0}, {0, 0, 0},  {176, 300, 0},
  };
  for (const Case& c : cases) {
    const auto item = StageButtonAt(c.x, c.y);
    EXPECT_EQ(item ? StageDelta(*item) : 0, c.delta) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(StageMenus, IndexZeroStepsForwardAndAnyOtherBack) {
  EXPECT_EQ(StageDelta({StageMenu::StageStep, 0}), 1);
  EXPECT_EQ(StageDelta({StageMenu::StageStep, 1}), -1);
  EXPECT_EQ(StageDelta({StageMenu::StageStep2, 0}), 10);
  EXPECT_EQ(StageDelta({StageMenu::StageStep2, 1}), -10);
}

}  // namespace
}  // namespace game
