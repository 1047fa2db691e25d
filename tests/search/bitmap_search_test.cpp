// The bitmap search with every kernel this processor runs: the same figures and clears as the
// reference search on goals of every size, stopping, and two searches on one thread.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <stop_token>
#include <vector>

#include "gameplay/board_text.h"
#include "reference_check.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "search/search_kernel.h"

namespace search {
namespace {

BoardBits Bits(const char* text) { return BitsOf(game::GridFromText(text)); }

// Forces a kernel for the searches of one scope.
class KernelForced {
 public:
  explicit KernelForced(Kernel kernel, bool everyLayer = false) { ForceKernel(kernel, everyLayer); }
  ~KernelForced() { ForceKernel(std::nullopt); }
  KernelForced(const KernelForced&) = delete;
  KernelForced& operator=(const KernelForced&) = delete;
};

// Goals of every size that matters: none, one and two pieces, small, half the board, all but one
// or two, and the full board; symmetric ones and others, among them each set of mirrors that a
// kernel may copy blocks by. Two of half the board only, since the reference takes long over them
// (the shipped set's test has many more).
const char* const kGoals[] = {
    "..... ..... ..... ..... .....",  // 0
    "..... ..... ..#.. ..... .....",  // 1
    "#.... ..... ..... ..... ....#",  // 2
    "..... ..... .###. ..... .....",  // 3, symmetric
    "#...# ..... ..#.. ..... .....",  // 3, left to right only
    "#.... ..... .#... ..... #....",  // 3, top to bottom only
    "##... ..... ..... ..... ...##",  // 4, the half turn only
    "..### ##### ##### ##### ###..",  // 21, the half turn only
    "##... #.... ..... ...#. ...##",  // 6
    "###.. ##... #.#.# ...## ..###",  // 12
    "#...# #...# ##### #...# #...#",  // 13, symmetric
    "##.## #.### ##### ###.# ##.##",  // 21
    "##### ##### ##.## ##### #####",  // 24
    "##### #.### ##### ###.# #####",  // 23
    "##### ##### ##### ##### #####",  // 25
};

TEST(BitmapSearch, EveryKernelMeasuresAndClearsAsTheReference) {
  std::vector<BoardBits> goals;
  for (const char* goal : kGoals) goals.push_back(Bits(goal));
  ExpectEveryKernelAsTheReference(goals, false);
}

// Small stages are searched outwards, and only large layers reach the kernels: here the kernels
// compute every layer of the smaller goals too.
TEST(BitmapSearch, EveryKernelComputesSmallLayersAsTheReference) {
  std::vector<BoardBits> goals;
  for (const char* goal : kGoals)
    if (ArrangementCount(std::popcount(Bits(goal))) < 100'000) goals.push_back(Bits(goal));
  ExpectEveryKernelAsTheReference(goals, true);
}

TEST(BitmapSearch, EveryKernelStopsPromptlyWithNothing) {
  const BoardBits chequer = Bits("#.#.# .#.#. #.#.# .#.#. #.#.#");
  for (const Kernel kernel : SupportedKernels()) {
    const KernelForced forced(kernel);
    // Stopped from the first progress report, which comes at the search's first look: the search
    // ends at its next look, with no report more.
    std::stop_source stop;
    int reports = 0;
    const auto stopAtOnce = [&](std::uint64_t, std::uint64_t) {
      ++reports;
      stop.request_stop();
    };
    EXPECT_FALSE(MeasureDifficulty(chequer, chequer, {stop.get_token(), stopAtOnce})) << KernelName(kernel);
    EXPECT_EQ(reports, 1) << KernelName(kernel);
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(ShortestPushes(0b1111111111111, chequer, {stopped.get_token(), {}})) << KernelName(kernel);
  }
}

// A search on a thread whose bitmaps another search holds gets its own.
TEST(BitmapSearch, MeasuresWithinAClearOfTheSameThread) {
  const BoardBits goal = Bits("##... #.... ..... ...#. ...##");
  const Difficulty alone = MeasureDifficulty(goal, Scrambled(goal));
  std::optional<Difficulty> nested;
  const std::vector<std::int16_t> pushes =
      *ShortestPushes(Scrambled(goal), goal, {{}, [&](std::uint64_t, std::uint64_t) {
                                                if (!nested) nested = MeasureDifficulty(goal, Scrambled(goal));
                                              }});
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->layerSizes, alone.layerSizes);
  EXPECT_EQ(static_cast<int>(pushes.size()), alone.from);
}

}  // namespace
}  // namespace search
