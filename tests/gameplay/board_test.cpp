/*
 * Checks the pure board operations on Form1Fields: the four line shifts, the solved check, the
 * reset, and the text form of a 5x5 grid. The shift tests start from a board where every cell
 * holds its own number. Each one compares the moved cell, the cells off the line and the tear
 * counters against a copy taken before the call. The text tests go both ways: GridText writes '#'
 * for any non-zero cell and '.' otherwise, and GridFromText reads either layout back and throws on
 * malformed input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gameplay/board.h"
#include "gameplay/board_text.h"

namespace game {
namespace {

using ShiftFn = void (*)(Form1Fields&, std::int16_t);

// Cell (r, c) holds 10 * r + c, so (2, 3) holds 23 and no two cells share a value; all other
// fields keep their defaults.
Form1Fields WithNumberedBoard() {
  // Distinct values make every move of every cell visible.
  Form1Fields f;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) f.BoardCells(r, c) = static_cast<std::int16_t>(10 * r + c);
  return f;
}

TEST(Shifts, MoveTheirLineOneCellWithWrapAroundAndNothingElse) {
  // One case is one shift on one line plus one cell to follow. For example, ShiftRowLeft on row 2
  // wraps the value of (2, 1) to (2, 5) and moves (2, 3) to (2, 2).
  struct Case {
    ShiftFn shift;
    int line;
    int from_r, from_c, to_r, to_c;  // where the value of one cell goes
  };
  const Case cases[] = {
      {ShiftRowLeft, 2, 2, 1, 2, 5},    {ShiftRowLeft, 2, 2, 3, 2, 2},    {ShiftRowRight, 4, 4, 5, 4, 1},
      {ShiftRowRight, 4, 4, 2, 4, 3},   {ShiftColumnUp, 3, 1, 3, 5, 3},   {ShiftColumnUp, 3, 4, 3, 3, 3},
      {ShiftColumnDown, 5, 5, 5, 1, 5}, {ShiftColumnDown, 5, 2, 5, 3, 5},
  };
  for (const Case& c : cases) {
    Form1Fields before = WithNumberedBoard();
    // The counter is set on the very cell whose value moves, so a shift that carried counters
    // along with values would change TearTicks.
    before.TearTicks(c.from_r, c.from_c) = 7;
    Form1Fields after = before;
    c.shift(after, static_cast<std::int16_t>(c.line));
    EXPECT_EQ(after.BoardCells(c.to_r, c.to_c), before.BoardCells(c.from_r, c.from_c));
    // Cells off the line keep their values; counters stay with their cell.
    const bool row_shift = c.shift == ShiftRowLeft || c.shift == ShiftRowRight;
    for (int r = 1; r <= 5; ++r) {
      for (int col = 1; col <= 5; ++col) {
        if ((row_shift ? r : col) == c.line) continue;
        EXPECT_EQ(after.BoardCells(r, col), before.BoardCells(r, col));
      }
    }
    EXPECT_EQ(after.TearTicks, before.TearTicks);
  }
}

TEST(Shifts, FiveShiftsAndOppositePairsRestoreTheBoard) {
  const std::pair<ShiftFn, ShiftFn> opposites[] = {{ShiftRowLeft, ShiftRowRight},
                                                   {ShiftRowRight, ShiftRowLeft},
                                                   {ShiftColumnUp, ShiftColumnDown},
                                                   {ShiftColumnDown, ShiftColumnUp}};
  // Values are distinct, so a single shift must change the board; with five cells per line, five
  // shifts in one direction come full circle.
  for (auto [shift, back] : opposites) {
    for (std::int16_t line = 1; line <= 5; ++line) {
      Form1Fields f = WithNumberedBoard();
      const CellGrid start = f.BoardCells;
      shift(f, line);
      EXPECT_NE(f.BoardCells, start);
      back(f, line);
      EXPECT_EQ(f.BoardCells, start);
      for (int i = 0; i < 5; ++i) shift(f, line);
      EXPECT_EQ(f.BoardCells, start);
    }
  }
}

TEST(CheckSolved, ComparesAllTwentyFiveCells) {
  Form1Fields f;
  EXPECT_EQ(CheckSolved(f), kTrue);  // two empty grids, as right after a reset
  f.GoalCells(5, 5) = kTrue;
  EXPECT_EQ(CheckSolved(f), kFalse);  // differ only in the last cell
  f.BoardCells(5, 5) = kTrue;
  f.TearTicks(1, 1) = 4;
  f.SlideX(1, 1) = 12;
  EXPECT_EQ(CheckSolved(f), kTrue);  // only the two grids count
}

TEST(ResetBoard, ClearsTheBoardButKeepsSelectorStageAndFolder) {
  Form1Fields f = WithNumberedBoard();
  f.GoalCells(1, 2) = kTrue;
  f.TearTicks(3, 3) = 5;
  f.SlideX(2, 2) = 24;
  f.SlideY(4, 1) = -36;
  f.CursorPos = 13;
  f.SlideLine = 13;
  f.SlideStep = 3;
  f.StageNo = 7;
  f.StageCount = 20;
  f.AppDir = "/opt/game/";
  f.Cleared = kTrue;
  f.MoveCount = 99;
  f.TickCount = 2;
  // Every field was given a non-default value first, so the checks below separate what ResetBoard
  // clears from what it keeps.
  ResetBoard(f);

  const CellGrid empty;
  for (const CellGrid* grid : {&f.GoalCells, &f.BoardCells, &f.TearTicks, &f.SlideX, &f.SlideY})
    EXPECT_EQ(*grid, empty);
  EXPECT_EQ(f.CursorPos, 13);
  EXPECT_EQ(f.StageNo, 7);
  EXPECT_EQ(f.StageCount, 20);
  EXPECT_EQ(f.AppDir, "/opt/game/");
  // SlideLine and SlideStep were 13 and 3, so these checks show the reset writes kNoSlide rather
  // than leaving them.
  EXPECT_EQ(f.SlideLine, kNoSlide);
  EXPECT_EQ(f.SlideStep, kNoSlide);
  EXPECT_EQ(f.Cleared, 0);
  EXPECT_EQ(f.MoveCount, 0);
  EXPECT_EQ(f.TickCount, 0);
}

TEST(GridText, NamesEveryCellAndReadsBackWhateverTheLayoutOfTheRows) {
  CellGrid grid;
  grid(1, 1) = grid(1, 5) = grid(3, 2) = grid(5, 5) = kTrue;
  grid(4, 4) = 7;  // any non-zero cell is a piece
  const std::string text = GridText(grid);
  EXPECT_EQ(text, "#...#\n.....\n.#...\n...#.\n....#\n");
  // The text has no room for the value 7, so what reads back is kTrue; the grid is set to match
  // before comparing.
  grid(4, 4) = kTrue;
  EXPECT_EQ(GridFromText(text), grid);
  // A leading newline and indented rows read to the same grid.
  EXPECT_EQ(GridFromText(R"(
      #...#
      .....
      .#...
      ...#.
      ....#)"),
            grid);
  // Rows separated only by single spaces read the same too.
  EXPECT_EQ(GridFromText("#...# ..... .#... ...#. ....#"), grid);
}

TEST(GridText, AnythingButFiveRowsOfFiveCellsIsRefused) {
  // In order: empty text, four rows, six rows, two rows run together, a four-cell row, a row with
  // a '1' in it, and a six-cell row.
  for (const char* bad :
       {"", "#...# ..... .#... ...#.", "#...# ..... .#... ...#. ....# .....", "#...#.....",
        "#..# ..... .#... ...#. ....#", "#...# ..... .#... ...#. ...1#", "#...# ..... .#... ...#. ....##"}) {
    EXPECT_THROW(GridFromText(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace game
