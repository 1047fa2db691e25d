/*
 * Checks BitsOf and GridOf, which convert between the game's cell grid and a word of 25 bits read
 * row by row. Also checks that Pushed on bits gives the same board as the game's own slide
 * committed at each selector position. CommittedPush runs the gameplay code itself on a reset
 * board, so every push is compared against the game rather than a second model.
 */
#include <gtest/gtest.h>

#include <random>

#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "gameplay/slide.h"
#include "search/board_bits.h"

namespace search {
namespace {

using game::CellGrid;
using game::GridFromText;
using game::GridText;

// The board after the game's own commit of a push from the position.
CellGrid CommittedPush(const CellGrid& board, std::int16_t position) {
  game::Form1Fields f;
  // Resetting first gives every other field its starting value, so only the board, line and step
  // are set by the test.
  game::ResetBoard(f);
  f.BoardCells = board;
  f.SlideLine = position;
  // With the step at the commit, one AdvanceSlide call applies the push to the cells.
  f.SlideStep = game::kCommitStep;
  game::AdvanceSlide(f);
  return f.BoardCells;
}

void ExpectEveryPushMatchesTheCommit(const CellGrid& board) {
  // Every selector position is tried. Comparing text forms makes a failing board readable in the
  // message.
  for (std::int16_t p = 0; p < game::kSelectorPositions; ++p)
    ASSERT_EQ(GridText(GridOf(Pushed(BitsOf(board), p))), GridText(CommittedPush(board, p)))
        << "position " << p << " on\n"
        << GridText(board);
}

TEST(BoardBits, CellsMapToBitsRowByRowAndBack) {
  EXPECT_EQ(BitsOf(GridFromText("#.... ..... ..... ..... .....")), 1u);
  // Bit index is row * 5 + column: the last cell of row one is bit 4, the first of row two is bit
  // 5, the last of row five is bit 24.
  EXPECT_EQ(BitsOf(GridFromText("....# ..... ..... ..... .....")), 1u << 4);
  EXPECT_EQ(BitsOf(GridFromText("..... #.... ..... ..... .....")), 1u << 5);
  EXPECT_EQ(BitsOf(GridFromText("..... ..... ..... ..... ....#")), 1u << 24);
  EXPECT_EQ(BitsOf(GridFromText("##### ##### ##### ##### #####")), kAllCells);
  const CellGrid figure = GridFromText("#.#.. .##.# ..... #...# ####.");
  EXPECT_EQ(GridOf(BitsOf(figure)), figure);
}

TEST(BoardBits, EveryPushOnEveryKindOfBoardIsTheGamesCommit) {
  // Empty and full lines, pieces at the wrapping edges and corners, single cells, stripes.
  const char* const kinds[] = {
      "..... ..... ..... ..... .....", "##### ##### ##### ##### #####", "#.... ..... ..... ..... .....",
      "....# ..... ..... ..... ....#", "..... ..... ..#.. ..... .....", "##### ..... ..... ..... .....",
      "..... ..... ..... ..... #####", "#.... #.... #.... #.... #....", "....# ....# ....# ....# ....#",
      "#.#.# .#.#. #.#.# .#.#. #.#.#", "#...# .#.#. ..#.. .#.#. #...#", "####. ###.# ##.## #.### .####",
      "#.... .#... ..... ..... ....#", ".###. #...# #...# #...# .###.",
  };
  for (const char* kind : kinds) ExpectEveryPushMatchesTheCommit(GridFromText(kind));
}

TEST(BoardBits, PushesOfRandomBoardsAreTheGamesCommits) {
  std::mt19937 random(20240517);
  // Boards drawn uniformly from 0 to kAllCells can be any pattern of the 25 cells. The seed is
  // fixed so a failure repeats.
  std::uniform_int_distribution<BoardBits> anyBoard(0, kAllCells);
  for (int i = 0; i < 2000; ++i) ExpectEveryPushMatchesTheCommit(GridOf(anyBoard(random)));
}

}  // namespace
}  // namespace search
