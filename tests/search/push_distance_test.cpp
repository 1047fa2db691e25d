#include "search/push_distance.h"

#include <gtest/gtest.h>

#include <random>

#include "gameplay/board_text.h"
#include "search/push_search.h"

namespace search {
namespace {

BoardBits Bits(const char* text) { return BitsOf(game::GridFromText(text)); }

TEST(PushDistance, IsTheDistanceTheWholeSearchMeasures) {
  std::mt19937 random(11);
  for (const char* goal : {"#.... ..... ..... ..... .....", "..#.. .###. ..#.. ..... .....",
                           "##.## #...# ..#.. #...# ##.##", "#.#.# .#.#. #.#.# .#.#. #.#.#"}) {
    const BoardBits goalBits = Bits(goal);
    // Arrangements near and far: random walks of several lengths.
    std::vector<BoardBits> froms;
    for (int steps : {0, 1, 2, 3, 5, 8, 13, 40, 40, 200}) {
      BoardBits board = goalBits;
      for (int i = 0; i < steps; ++i) board = Pushed(board, static_cast<std::int16_t>(random() % 20));
      froms.push_back(board);
    }
    const std::vector<Difficulty> measured = *MeasureDifficulties(goalBits, froms);
    for (std::size_t i = 0; i < froms.size(); ++i)
      EXPECT_EQ(PushDistance(froms[i], goalBits), measured[i].from) << goal << " from " << froms[i];
  }
}

TEST(PushDistance, NoneBetweenDifferentNumbersOfPieces) {
  EXPECT_FALSE(PushDistance(0b11, 0b111));
  EXPECT_EQ(PushDistance(0, 0), 0);
  EXPECT_EQ(PushDistance(kAllCells, kAllCells), 0);
}

}  // namespace
}  // namespace search
