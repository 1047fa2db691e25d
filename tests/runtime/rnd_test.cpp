/*
 * Checks that default-made generators agree draw for draw, stay in [0, 1) without repeating over
 * 100000 draws, and spread evenly over five choices.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/rnd.h"

TEST(Rnd, EveryGeneratorStartsFromTheSameStateAndStaysInRange) {
  runtime::Rnd a;
  runtime::Rnd b;
  std::set<float> seen;
  for (int i = 0; i < 100000; ++i) {
    const float r = a.Next();
    ASSERT_EQ(r, b.Next());
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    seen.insert(r);
  }
  // A generator stuck in a short cycle would repeat long before this.
  EXPECT_EQ(seen.size(), 100000u);
}

TEST(Rnd, WholePartsCoverEveryChoiceEvenly) {
  runtime::Rnd rnd;
  int counts[5] = {};
  // Truncating 5 * r sends [0, 1) to the choices 0 to 4.
  for (int i = 0; i < 50000; ++i) ++counts[static_cast<int>(5 * rnd.Next())];
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}
