// The bitmap search against the reference on every stage of the shipped set. Apart from the other
// search tests since the reference takes most of a minute over the set: built with the shipped
// set's checks, not under the sanitizers.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/stage_loading.h"
#include "reference_check.h"
#include "settings/settings_file.h"

namespace search {
namespace {

TEST(ShippedStageSearch, EveryKernelMeasuresEveryStageAsTheReference) {
  const char* const file = RINGSHIFT_SHIPPED_STAGES;
  const std::int16_t count = settings::ReadStageCount(file);
  ASSERT_GE(count, 100);
  std::vector<BoardBits> goals;
  for (std::int16_t stage = 1; stage <= count; ++stage) {
    goals.push_back(BitsOf(game::PatternOf(
        stage, [file](std::int16_t s, int row) { return settings::ReadPatternRowFrom(file, s, row); })));
  }
  ExpectEveryKernelAsTheReference(goals, false);
}

}  // namespace
}  // namespace search
