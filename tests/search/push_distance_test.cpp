#include "search/push_distance.h"

#include <gtest/gtest.h>

#include <random>
#include <stop_token>
#include <vector>

#include "gameplay/board_text.h"
#include "search/push_search.h"

namespace search {
namespace {

BoardBits Bits(const char* text) { return BitsOf(game::GridFromText(text)); }

// The pushes turn `from` into `goal`.
bool Clears(BoardBits from, BoardBits goal, const std::vector<std::int16_t>& pushes) {
  for (const std::int16_t position : pushes) from = Pushed(from, position);
  return from == goal;
}

// The distance and the pushes of the search from both ends against the full search's: the same
// distance, and a way of that length that reaches the goal. One search after another, so that a
// bitmap left dirty by the one before shows as a wrong distance.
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
    for (std::size_t i = 0; i < froms.size(); ++i) {
      EXPECT_EQ(PushDistance(froms[i], goalBits), measured[i].from) << goal << " from " << froms[i];
      const std::optional<std::vector<std::int16_t>> pushes = MeetingPushes(froms[i], goalBits);
      ASSERT_TRUE(pushes);
      EXPECT_EQ(static_cast<int>(pushes->size()), measured[i].from) << goal << " from " << froms[i];
      EXPECT_TRUE(Clears(froms[i], goalBits, *pushes)) << goal << " from " << froms[i];
    }
  }
}

// A stopped search gives nothing, and leaves nothing behind for the next.
TEST(PushDistance, AStoppedSearchGivesNothingAndTheNextIsRight) {
  const BoardBits goal = Bits("#...# #...# ##### #...# #...#");
  const BoardBits far = 0b1111111111111;  // eleven pushes away
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(MeetingPushes(far, goal, stop.get_token()));
  EXPECT_FALSE(PushDistance(far, goal, stop.get_token()));
  const std::optional<std::vector<std::int16_t>> pushes = MeetingPushes(far, goal);
  ASSERT_TRUE(pushes);
  EXPECT_EQ(pushes->size(), 11u);
  EXPECT_TRUE(Clears(far, goal, *pushes));
}

TEST(PushDistance, NoneBetweenDifferentNumbersOfPieces) {
  EXPECT_FALSE(PushDistance(0b11, 0b111));
  EXPECT_EQ(PushDistance(0, 0), 0);
  EXPECT_EQ(PushDistance(kAllCells, kAllCells), 0);
  // As ShortestPushes gives them: no pushes for either.
  EXPECT_EQ(MeetingPushes(0b11, 0b111), std::vector<std::int16_t>{});
  EXPECT_EQ(MeetingPushes(0b11, 0b11), std::vector<std::int16_t>{});
}

}  // namespace
}  // namespace search
