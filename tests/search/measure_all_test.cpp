/*
 * Tests MeasureAll, which measures a list of goal and start pairs on several threads. It hands
 * each result to a callback with its index and reports progress as a count measured out of the
 * total. Measure gathers the results into a map, counts any index delivered twice, and records
 * each progress count. Results are compared with MeasureDifficulty run alone, with and without an
 * atlas supplying figures, and under a stop requested before or during the run.
 */
#include "search/measure_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <stop_token>
#include <utility>
#include <vector>

#include "gameplay/board_text.h"
#include "search/stage_classes.h"

namespace search {
namespace {

BoardBits Bits(const char* text) { return BitsOf(game::GridFromText(text)); }

// Goals of several sizes, one of them twice with the same arrangement and once with another.
std::vector<GoalAndFrom> Stages() {
  const BoardBits cross = Bits("..#.. .###. ..#.. ..... .....");
  const BoardBits ring = Bits(".##.. #..#. #..#. .##.. .....");
  const BoardBits corner = Bits("##... #.... ..... ..... .....");
  const BoardBits line = Bits("..... ..... .###. ..... .....");
  // The cross appears three times, twice from the same start and once from another. Repeated goals
  // must each get their own delivery at their own index.
  return {{cross, Pushed(cross, 2)},  {ring, Pushed(Pushed(ring, 0), 7)}, {corner, 0b111},
          {cross, Pushed(cross, 2)},  {line, Pushed(line, 11)},           {cross, Pushed(cross, 16)},
          {corner, Pushed(corner, 4)}};
}

// What MeasureAll handed back: results by index, how many indices came more than once, and each
// progress count in the order received.
struct Delivered {
  std::map<std::size_t, Difficulty> byIndex;
  int repeats = 0;
  std::vector<std::size_t> progress;
};

Delivered Measure(const std::vector<GoalAndFrom>& items, unsigned threads, std::stop_token stop = {},
                  const Atlas* atlas = nullptr) {
  Delivered delivered;
  MeasureAll(
      items, threads, std::move(stop),
      [&](std::size_t index, const Difficulty& difficulty) {
        // emplace keeps the first result for an index; any later delivery for it is only counted.
        if (!delivered.byIndex.emplace(index, difficulty).second) ++delivered.repeats;
      },
      [&](std::size_t measured, std::size_t total) {
        // Every report must give the list's full size as its total.
        EXPECT_EQ(total, items.size());
        delivered.progress.push_back(measured);
      },
      atlas);
  return delivered;
}

TEST(MeasureAll, DeliversEveryItemOnceWithTheDifficultyOfItsOwnSearch) {
  const std::vector<GoalAndFrom> items = Stages();
  std::vector<Difficulty> alone;
  alone.reserve(items.size());
  for (const GoalAndFrom& item : items) alone.push_back(MeasureDifficulty(item.goal, item.from));
  // Seven items on 1, 2 and 3 threads give both a single worker and splits that don't divide
  // evenly.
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
    // Progress counts may repeat but must never fall, and the last one reports every item.
    EXPECT_TRUE(std::ranges::is_sorted(delivered.progress));
    EXPECT_EQ(delivered.progress.back(), items.size());
  }
  // An empty list delivers no result.
  EXPECT_TRUE(Measure({}, 2).byIndex.empty());
}

// An atlas of the classes of one and two pieces: with their measured figures, or with figures made
// up (every arrangement but the goal one push away), which show where a difficulty came from.
Atlas SmallAtlas(bool madeUp) {
  std::vector<ClassFigures> classes;
  for (const BoardBits pattern : StageClasses(2)) {
    std::vector<std::uint64_t> layers = MeasureDifficulty(pattern, 0).layerSizes;
    // Made-up layers put the goal alone at distance 0 and every other arrangement at 1. They still
    // sum to the arrangement count, so Parse accepts them.
    if (madeUp) layers = {1, ArrangementCount(std::popcount(pattern)) - 1};
    classes.push_back({pattern, layers});
  }
  return Atlas::Parse(AtlasBytes(2, classes), "small");
}

// Goals the atlas holds take its figures, with their own `from` searched for; the others are
// measured.
TEST(MeasureAll, TakesTheFiguresAnAtlasHoldsFromIt) {
  std::vector<GoalAndFrom> items = Stages();
  // Indices below unheld are the original stages, goals of 3 to 8 pieces. A two-piece atlas holds
  // none of them.
  const std::size_t unheld = items.size();
  for (const char* goal : {"..... ..#.. ..... ..... .....", "#.... ....# ..... ..... .....",
                           "##### ##### ##### ##### ####."})  // 24 pieces: the complement of one
    for (const int steps : {0, 1, 3}) {
      const BoardBits bits = Bits(goal);
      BoardBits from = bits;
      // Zero, one or three pushes at positions 0, 7 and 14 give starts at different distances from
      // the goal.
      for (int step = 0; step < steps; ++step) from = Pushed(from, static_cast<std::int16_t>(step * 7 % 20));
      items.push_back({bits, from});
    }
  for (const bool madeUp : {false, true}) {
    const Atlas atlas = SmallAtlas(madeUp);
    const Delivered delivered = Measure(items, 2, {}, &atlas);
    ASSERT_EQ(delivered.byIndex.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Difficulty measured = MeasureDifficulty(items[i].goal, items[i].from);
      const Difficulty& got = delivered.byIndex.at(i);
      // With real figures every item must match its own measure. With made-up ones, held goals
      // must show the atlas's figures, proving they came from it.
      const Difficulty& expected = madeUp && i >= unheld ? *atlas.Find(items[i].goal) : measured;
      EXPECT_EQ(got.layerSizes, expected.layerSizes) << madeUp << " " << i;
      EXPECT_EQ(got.worst, expected.worst) << madeUp << " " << i;
      EXPECT_EQ(got.mean, expected.mean) << madeUp << " " << i;
      EXPECT_EQ(got.arrangements, expected.arrangements) << madeUp << " " << i;
      // from is searched for on every item, held or not, so it always equals the measured one.
      EXPECT_EQ(got.from, measured.from) << madeUp << " " << i;
    }
    EXPECT_EQ(delivered.progress.back(), items.size());
  }
}

TEST(MeasureAll, DeliversNothingMoreOnceStopped) {
  std::stop_source stopped;
  stopped.request_stop();
  // Stopped before starting: no result and no progress report.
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
  // The first delivery requests a stop. At least one result must still arrive, and at least one of
  // the four must stay undelivered.
  MeasureAll(large, 2, stop.get_token(), [&](std::size_t, const Difficulty&) {
    ++delivered;
    stop.request_stop();
  });
  EXPECT_GE(delivered, 1u);
  EXPECT_LT(delivered, large.size());
}

}  // namespace
}  // namespace search
