#include "search/measure_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stop_token>
#include <utility>
#include <vector>

#include "gameplay/board_text.h"

namespace search {
namespace {

BoardBits Bits(const char* text) { return BitsOf(game::GridFromText(text)); }

// Goals of several sizes, one of them twice with the same arrangement and once with another.
std::vector<GoalAndFrom> Stages() {
  const BoardBits cross = Bits("..#.. .###. ..#.. ..... .....");
  const BoardBits ring = Bits(".##.. #..#. #..#. .##.. .....");
  const BoardBits corner = Bits("##... #.... ..... ..... .....");
  const BoardBits line = Bits("..... ..... .###. ..... .....");
  return {{cross, Pushed(cross, 2)},  {ring, Pushed(Pushed(ring, 0), 7)}, {corner, 0b111},
          {cross, Pushed(cross, 2)},  {line, Pushed(line, 11)},           {cross, Pushed(cross, 16)},
          {corner, Pushed(corner, 4)}};
}

struct Delivered {
  std::map<std::size_t, Difficulty> byIndex;
  int repeats = 0;
  std::vector<std::size_t> progress;
};

Delivered Measure(const std::vector<GoalAndFrom>& items, unsigned threads, std::stop_token stop = {}) {
  Delivered delivered;
  MeasureAll(
      items, threads, std::move(stop),
      [&](std::size_t index, const Difficulty& difficulty) {
        if (!delivered.byIndex.emplace(index, difficulty).second) ++delivered.repeats;
      },
      [&](std::size_t measured, std::size_t total) {
        EXPECT_EQ(total, items.size());
        delivered.progress.push_back(measured);
      });
  return delivered;
}

TEST(MeasureAll, DeliversEveryItemOnceWithTheDifficultyOfItsOwnSearch) {
  const std::vector<GoalAndFrom> items = Stages();
  std::vector<Difficulty> alone;
  alone.reserve(items.size());
  for (const GoalAndFrom& item : items) alone.push_back(MeasureDifficulty(item.goal, item.from));
  for (const unsigned threads : {1u, 2u, 3u}) {
    const Delivered delivered = Measure(items, threads);
    EXPECT_EQ(delivered.repeats, 0);
    ASSERT_EQ(delivered.byIndex.size(), items.size()) << threads << " threads";
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Difficulty& measured = delivered.byIndex.at(i);
      EXPECT_EQ(measured.arrangements, alone[i].arrangements) << i;
      EXPECT_EQ(measured.worst, alone[i].worst) << i;
      EXPECT_EQ(measured.mean, alone[i].mean) << i;
      EXPECT_EQ(measured.from, alone[i].from) << i;
      EXPECT_EQ(measured.layerSizes, alone[i].layerSizes) << i;
    }
    ASSERT_FALSE(delivered.progress.empty());
    EXPECT_TRUE(std::ranges::is_sorted(delivered.progress));
    EXPECT_EQ(delivered.progress.back(), items.size());
  }
  EXPECT_TRUE(Measure({}, 2).byIndex.empty());
}

TEST(MeasureAll, DeliversNothingMoreOnceStopped) {
  std::stop_source stopped;
  stopped.request_stop();
  const Delivered none = Measure(Stages(), 2, stopped.get_token());
  EXPECT_TRUE(none.byIndex.empty());
  EXPECT_TRUE(none.progress.empty());

  // Large goals, stopped at the first delivery: the other worker's search is cut short.
  std::vector<GoalAndFrom> large;
  for (const char* goal : {"##### ##### ..... ..... .....", "#.#.# .#.#. #.#.# ..... .....",
                           "##.## ..... ##.## ..... #...#", "#...# .#.#. ..#.. .#.#. #...#"})
    large.push_back({Bits(goal), 0b1111111111});
  std::stop_source stop;
  std::size_t delivered = 0;
  MeasureAll(large, 2, stop.get_token(), [&](std::size_t, const Difficulty&) {
    ++delivered;
    stop.request_stop();
  });
  EXPECT_GE(delivered, 1u);
  EXPECT_LT(delivered, large.size());
}

}  // namespace
}  // namespace search
