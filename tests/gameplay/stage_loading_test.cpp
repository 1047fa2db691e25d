/*
 * Checks the stage helpers. SteppedStage wraps a stage step into 1..count, and GoalCellOf reads
 * one character of a pattern row as a goal cell or an empty one. LoadStage builds a stage from
 * five pattern rows fetched through a reader callback. The fixture hands it a StoredRows reader,
 * so each test sets the rows and sees which ones were read and in what order. After a load the
 * goals hold the pattern and the board holds the same number of pieces, scrambled unless no shift
 * could change it; slide, completion, tears and moves are cleared, and the selector stays.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "gameplay/stage_loading.h"

namespace game {
namespace {

// Each result is the sum reduced into 1..count: 15 + 10 of 20 is 25, which gives 5. 1 + 10 of 3 is
// 11, which gives 2, and 3 + 32767 of 7 gives 3 although the sum passes the 16-bit range.
TEST(SteppedStage, WrapsIntoTheStageRangeForAnyStep) {
  struct Case {
    std::int16_t from, delta, count, expected;
  };
  const Case cases[] = {
      {20, 1, 20, 1}, {1, -1, 20, 20}, {15, 10, 20, 5}, {5, -10, 20, 15},  // the menu steps
      {0, 1, 1, 1},   {0, 1, 3, 1},    {0, 1, 20, 1},                      // start-up
      {1, 10, 3, 2},  {1, -10, 3, 3},  {2, 10, 1, 1},   {3, 32767, 7, 3},  // steps larger than the set
  };
  for (const Case& c : cases)
    EXPECT_EQ(SteppedStage(c.from, c.delta, c.count), c.expected) << c.from << " + " << c.delta << " of " << c.count;
}

// Any digit 1 to 9 is a goal; '0', letters, signs and spaces are empty. Short rows leave their
// last columns empty, and characters after the fifth are ignored, so "000001111" has no goals.
TEST(GoalCellOf, DigitsOneToNineAreGoalCellsAndAnythingElseIsEmpty) {
  struct Case {
    const char* row;
    const char* goals;  // '#' where the column is a goal cell
  };
  // A character is one cell, whether it takes one or two bytes in the file (one to three here).
  const Case cases[] = {
      {"10101", "#.#.#"},  {"20009", "#...#"}, {"1111100", "#####"}, {"000001111", "....."}, {"1x1-1", "#.#.#"},
      {"11", "##..."},     {"", "....."},      {" 1 1 ", ".#.#."},   {"あ1111", ".####"},    {"霧紋101", "..#.#"},
      {"１1111", ".####"}, {"ｱ1ｲ1ｳ", ".#.#."}, {"1111霧1", "####."},
  };
  for (const Case& c : cases)
    for (int column = 1; column <= 5; ++column)
      EXPECT_EQ(GoalCellOf(c.row, column), c.goals[column - 1] == '#' ? kTrue : kFalse)
          << "row \"" << c.row << "\" column " << column;
}

// Pattern rows handed to LoadStage as stored rows by (stage, row), "00000" where none is stored;
// every read is recorded.
class StoredRows {
 public:
  using Rows = std::map<std::pair<int, int>, std::string>;
  explicit StoredRows(Rows rows) : rows_(std::move(rows)) {}
  PatternRowReader Reader() {
    // The reader captures this, so the StoredRows must outlive every LoadStage call it is handed
    // to.
    return [this](std::int16_t stage, int row) {
      reads.emplace_back(stage, row);
      const auto it = rows_.find({stage, row});
      return it == rows_.end() ? std::string("00000") : it->second;
    };
  }
  void Replace(Rows rows) { rows_ = std::move(rows); }
  std::vector<std::pair<int, int>> reads;

 private:
  Rows rows_;
};

class LoadStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.StageCount = 3;
    f_.CursorPos = 11;
  }
  // Forwards to game::LoadStage with the fixture's reader, so the tests pass only fields, step and
  // generator.
  void LoadStage(Form1Fields& f, std::int16_t delta, runtime::Rnd& rnd) {
    game::LoadStage(f, delta, rnd, rows_.Reader());
  }
  // Counts only cells equal to kTrue.
  static int Pieces(const CellGrid& g) {
    int n = 0;
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c) n += g(r, c) == kTrue;
    return n;
  }
  // Stage 1's rows give 3 + 2 + 5 = 10 goals. Stage 2 stores rows 1 and 3 only, and stage 3 stores
  // one empty row; every row not stored reads as "00000".
  StoredRows rows_{{{{1, 1}, "10101"},
                    {{1, 2}, "00000"},
                    {{1, 3}, "20009"},
                    {{1, 4}, "00000"},
                    {{1, 5}, "1111100"},
                    {{2, 1}, "11111"},
                    {{2, 3}, "11111"},
                    {{3, 1}, "00000"}}};
  Form1Fields f_;
  runtime::Rnd rnd_;
};

// StageNo starts at 0, so a step of 1 gives stage 1.
TEST_F(LoadStageTest, ReadsThePatternAndScramblesItUntilItDiffers) {
  LoadStage(f_, 1, rnd_);
  EXPECT_EQ(f_.StageNo, 1);
  EXPECT_EQ(GridText(f_.GoalCells), "#.#.#\n.....\n#...#\n.....\n#####\n");
  const std::vector<std::pair<int, int>> fiveRowsInOrder = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
  EXPECT_EQ(rows_.reads, fiveRowsInOrder);
  EXPECT_EQ(Pieces(f_.BoardCells), 10);
  EXPECT_EQ(CheckSolved(f_), kFalse);
  EXPECT_EQ(f_.MoveCount, 0);
  EXPECT_EQ(f_.CursorPos, 11);
}

// Stage 2 has its two full rows, 10 goals; its unstored row 2 reads as empty.
TEST_F(LoadStageTest, MissingRowsAreEmpty) {
  f_.StageNo = 1;
  LoadStage(f_, 1, rnd_);
  EXPECT_EQ(f_.StageNo, 2);
  EXPECT_EQ(Pieces(f_.GoalCells), 10);
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(f_.GoalCells(2, c), kFalse);
  EXPECT_EQ(CheckSolved(f_), kFalse);
}

// With no pieces no shift can make the board differ, so LoadStage must give up scrambling and
// leave it equal to the goals.
TEST_F(LoadStageTest, APatternNoShiftCanChangeIsShownAsItIsInsteadOfScrambledForever) {
  f_.StageNo = 2;
  LoadStage(f_, 1, rnd_);  // stage 3: all rows empty
  EXPECT_EQ(f_.StageNo, 3);
  EXPECT_EQ(Pieces(f_.GoalCells), 0);
  EXPECT_EQ(CheckSolved(f_), kTrue);

  // A full board is unchanged by every shift as well; StageCount 1 wraps 3 + 1 to stage 1.
  rows_.Replace({{{1, 1}, "11111"}, {{1, 2}, "99999"}, {{1, 3}, "11111"}, {{1, 4}, "11111"}, {{1, 5}, "11111"}});
  f_.StageCount = 1;
  LoadStage(f_, 1, rnd_);
  EXPECT_EQ(Pieces(f_.BoardCells), 25);
}

// Two generators constructed alike and fed the same loads must produce the same boards.
TEST_F(LoadStageTest, TheSameLoadsGiveTheSameScramblesInEveryRun) {
  Form1Fields other = f_;
  runtime::Rnd other_rnd;
  for (int delta : {1, 1, -1, 10}) {
    LoadStage(f_, static_cast<std::int16_t>(delta), rnd_);
    LoadStage(other, static_cast<std::int16_t>(delta), other_rnd);
    EXPECT_EQ(f_.BoardCells, other.BoardCells);
  }
}

TEST_F(LoadStageTest, DropsARunningSlideAndAWaitingCompletion) {
  LoadStage(f_, 1, rnd_);
  f_.SlideLine = 3;
  f_.SlideStep = 3;
  f_.SlideX(4, 2) = 24;
  f_.Cleared = kTrue;
  f_.MoveCount = 12;
  f_.TearTicks(1, 1) = 6;
  // From stage 1 a step of -1 of 3 wraps to stage 3.
  LoadStage(f_, -1, rnd_);
  EXPECT_EQ(f_.StageNo, 3);
  EXPECT_EQ(f_.SlideLine, kNoSlide);
  EXPECT_EQ(f_.SlideStep, kNoSlide);
  EXPECT_EQ(f_.SlideX, CellGrid{});
  EXPECT_EQ(f_.TearTicks, CellGrid{});
  EXPECT_EQ(f_.Cleared, kFalse);
  EXPECT_EQ(f_.MoveCount, 0);
}

}  // namespace
}  // namespace game
