/*
 * Checks AdvanceSlide, which animates a slide started by KeyDown with space and then commits it.
 * The first three calls move every cell of the recorded line a further 12 pixels. The fourth
 * applies the matching shift, clears the slide state and offsets, counts the move up to
 * kMaxMoveCount, and sets Cleared when the board then equals the goals.
 */
#include <gtest/gtest.h>

#include "gameplay/board.h"
#include "gameplay/player_input.h"
#include "gameplay/slide.h"

namespace game {
namespace {

// The EXPECT inside fails the calling test if space is refused.
Form1Fields PushedAt(std::int16_t position) {
  Form1Fields f;
  ResetBoard(f);
  f.CursorPos = position;
  EXPECT_TRUE(KeyDown(f, kKeySpace));
  return f;
}

TEST(AdvanceSlide, DoesNothingWithoutASlide) {
  Form1Fields f;
  ResetBoard(f);
  f.MoveCount = 4;
  const Form1Fields before = f;
  AdvanceSlide(f);
  EXPECT_EQ(f.MoveCount, 4);
  EXPECT_EQ(f.SlideX, before.SlideX);
  EXPECT_EQ(f.BoardCells, before.BoardCells);
}

TEST(AdvanceSlide, ThreeFramesOutThenTheCommitOfTheRecordedLine) {
  struct Case {
    std::int16_t position;
    bool horizontal;
    int line;
    int sign;
    void (*expected_shift)(Form1Fields&, std::int16_t);
  };
  // The selector position picks the line and direction: 2 pushes row 3 right, 7 column 3 up, 14
  // row 1 left and 19 column 1 down.
  const Case cases[] = {
      {2, true, 3, +1, ShiftRowRight},
      {7, false, 3, -1, ShiftColumnUp},
      {14, true, 1, -1, ShiftRowLeft},
      {19, false, 1, +1, ShiftColumnDown},
  };
  for (const Case& c : cases) {
    Form1Fields f = PushedAt(c.position);
    // A piece on the line's first cell makes the committed shift visible on the board.
    f.BoardCells(c.horizontal ? c.line : 1, c.horizontal ? 1 : c.line) = kTrue;
    Form1Fields expected_board = f;
    c.expected_shift(expected_board, static_cast<std::int16_t>(c.line));

    for (int k = 1; k <= 3; ++k) {
      AdvanceSlide(f);
      EXPECT_EQ(f.SlideStep, k + 1);
      for (int r = 1; r <= 5; ++r) {
        for (int col = 1; col <= 5; ++col) {
          const bool on_line = (c.horizontal ? r : col) == c.line;
          // After step k the line's offset is sign * 12 * k, so 12, 24 and 36 for row 3 pushed
          // right; cells off the line stay at 0.
          const int moving = on_line ? c.sign * 12 * k : 0;
          EXPECT_EQ(f.SlideX(r, col), c.horizontal ? moving : 0) << "position " << c.position;
          EXPECT_EQ(f.SlideY(r, col), c.horizontal ? 0 : moving) << "position " << c.position;
        }
      }
      // The arrow keys may move the selector meanwhile; the slide keeps its line.
      KeyDown(f, kKeyLeft);
    }
    // The fourth call commits the line recorded by space, although the arrow presses have since
    // moved the selector.
    AdvanceSlide(f);
    EXPECT_EQ(f.BoardCells, expected_board.BoardCells);
    EXPECT_EQ(f.SlideLine, kNoSlide);
    EXPECT_EQ(f.SlideStep, kNoSlide);
    EXPECT_EQ(f.SlideX, CellGrid{});
    EXPECT_EQ(f.SlideY, CellGrid{});
    EXPECT_EQ(f.MoveCount, 1);
  }
}

TEST(AdvanceSlide, AnUnchangedLineStillCountsAndTheSolvingPushSetsCleared) {
  Form1Fields f = PushedAt(0);  // row 1, empty: the board stays as it is
  f.GoalCells(2, 1) = kTrue;
  for (int i = 0; i < 4; ++i) AdvanceSlide(f);
  EXPECT_EQ(f.MoveCount, 1);
  EXPECT_EQ(f.Cleared, kFalse);

  // Pushing row 2 right wraps this piece from (2, 5) to (2, 1), the only goal cell.
  f.BoardCells(2, 5) = kTrue;
  f.CursorPos = 1;  // row 2 to the right puts the piece on its goal
  ASSERT_TRUE(KeyDown(f, kKeySpace));
  for (int i = 0; i < 4; ++i) AdvanceSlide(f);
  EXPECT_EQ(f.MoveCount, 2);
  EXPECT_EQ(f.Cleared, kTrue);
}

TEST(AdvanceSlide, TheMoveCountStopsAtItsLargestValue) {
  Form1Fields f = PushedAt(5);
  // At the cap the commit leaves MoveCount where it is instead of going past it.
  f.MoveCount = kMaxMoveCount;
  for (int i = 0; i < 4; ++i) AdvanceSlide(f);
  EXPECT_EQ(f.MoveCount, kMaxMoveCount);
}

}  // namespace
}  // namespace game
