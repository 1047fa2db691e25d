/*
 * Drives each kernel the processor supports through MeasureDifficulties and ShortestPushes and
 * compares them with ReferenceMeasureDifficulties, goal by goal. ForceKernel pins a kernel before
 * the two calls and ForceKernel(std::nullopt) releases it before any assertion, so that a failing
 * ASSERT_TRUE does not leave the kernel forced for later tests.
 */
#include "reference_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/board_text.h"
#include "search/push_search.h"
#include "search/reference_search.h"
#include "search/search_kernel.h"

namespace search {

// Six pushes on different positions; the scramble keeps the goal's piece count.
BoardBits Scrambled(BoardBits goal) {
  for (const int p : {0, 6, 13, 17, 2, 9}) goal = Pushed(goal, static_cast<std::int16_t>(p));
  return goal;
}

void ExpectEveryKernelAsTheReference(std::span<const BoardBits> goals, bool everyLayer) {
  for (const BoardBits goal : goals) {
    SCOPED_TRACE(game::GridText(GridOf(goal)));
    const BoardBits from = Scrambled(goal);
    // With 25 cells the complement's piece count always differs from the goal's, so its distance
    // is none in both searches.
    const std::vector<BoardBits> froms = {from, goal, ~goal & kAllCells};
    const std::vector<Difficulty> expected = *ReferenceMeasureDifficulties(goal, froms);
    for (const Kernel kernel : SupportedKernels()) {
      SCOPED_TRACE(std::string(KernelName(kernel)) + (everyLayer ? ", every layer" : ""));
      ForceKernel(kernel, everyLayer);
      const std::optional<std::vector<Difficulty>> measured = MeasureDifficulties(goal, froms);
      const std::vector<std::int16_t> pushes = ShortestPushes(from, goal);
      ForceKernel(std::nullopt);

      ASSERT_TRUE(measured);
      for (std::size_t i = 0; i < froms.size(); ++i) {
        EXPECT_EQ((*measured)[i].layerSizes, expected[i].layerSizes);
        EXPECT_EQ((*measured)[i].arrangements, expected[i].arrangements);
        EXPECT_EQ((*measured)[i].worst, expected[i].worst);
        EXPECT_EQ((*measured)[i].mean, expected[i].mean);
        EXPECT_EQ((*measured)[i].from, expected[i].from) << "from " << i;
      }
      // The reference's fewest pushes are as many as its distance.
      EXPECT_EQ(static_cast<int>(pushes.size()), expected[0].from);
      BoardBits board = from;
      for (const std::int16_t p : pushes) board = Pushed(board, p);
      EXPECT_EQ(board, goal);
    }
  }
}

}  // namespace search
