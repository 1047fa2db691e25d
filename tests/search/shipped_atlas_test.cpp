// The atlas that ships with the game: every class of 1 to 12 pieces once, as many of each piece
// count as the classes' own count says (which Burnside's lemma checks), a sample of classes measured
// anew by the reference search, and every shipped stage's figures as the search measures them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <random>
#include <vector>

#include "gameplay/stage_loading.h"
#include "search/atlas.h"
#include "search/propose.h"
#include "search/push_search.h"
#include "search/reference_search.h"
#include "search/stage_classes.h"
#include "settings/settings_file.h"

namespace search {
namespace {

const Atlas& Shipped() {
  static const Atlas atlas = Atlas::Load(RINGSHIFT_SHIPPED_ATLAS);
  return atlas;
}

TEST(ShippedAtlas, HoldsEveryClassOfEveryPieceCountOnce) {
  ASSERT_EQ(Shipped().MostPieces(), kMostClassPieces);
  std::vector<std::size_t> ofPieces(kMostClassPieces + 1);
  BoardBits previous = 0;
  for (std::size_t i = 0; i < Shipped().ClassCount(); ++i) {
    const BoardBits pattern = Shipped().Class(i).pattern;
    ASSERT_GT(pattern, previous) << i;
    ASSERT_EQ(ClassOf(pattern), pattern) << i;
    ++ofPieces[static_cast<std::size_t>(std::popcount(pattern))];
    previous = pattern;
  }
  for (int pieces = 1; pieces <= kMostClassPieces; ++pieces)
    EXPECT_EQ(ofPieces[static_cast<std::size_t>(pieces)], kClassesOfPieces[static_cast<std::size_t>(pieces)]) << pieces;
}

TEST(ShippedAtlas, ASampleOfClassesMeasuredAnewByTheReferenceSearch) {
  std::mt19937 random(20261214);
  std::uniform_int_distribution<std::size_t> pick(0, Shipped().ClassCount() - 1);
  for (int n = 0; n < 24; ++n) {
    const ClassFigures figures = Shipped().Class(pick(random));
    const BoardBits from = figures.pattern;
    const std::optional<std::vector<Difficulty>> measured =
        ReferenceMeasureDifficulties(figures.pattern, std::span(&from, 1));
    ASSERT_TRUE(measured);
    EXPECT_EQ(figures.layerSizes, measured->front().layerSizes) << figures.pattern;
  }
}

TEST(ShippedAtlas, EveryShippedStageHasTheFiguresTheSearchMeasures) {
  const char* const file = RINGSHIFT_SHIPPED_STAGES;
  const std::int16_t count = settings::ReadStageCount(file);
  ASSERT_GE(count, 100);
  for (std::int16_t stage = 1; stage <= count; ++stage) {
    const BoardBits goal = BitsOf(
        game::PatternOf(stage, [file](std::int16_t s, int row) { return settings::ReadPatternRowFrom(file, s, row); }));
    const std::optional<Difficulty> found = Shipped().Find(goal);
    ASSERT_TRUE(found) << "stage " << stage;
    const Difficulty measured = MeasureDifficulty(goal, goal);
    EXPECT_EQ(found->layerSizes, measured.layerSizes) << "stage " << stage;
    EXPECT_EQ(found->worst, measured.worst) << "stage " << stage;
    EXPECT_DOUBLE_EQ(found->mean, measured.mean) << "stage " << stage;
  }
}

TEST(ShippedAtlas, ProposesTheHardestStagesOnBothSides) {
  ProposalFilter hardest;
  hardest.worst = {14, 14};
  std::map<int, int> ofPieces;
  for (const Proposal& proposal : Propose(Shipped(), hardest)) ++ofPieces[proposal.pieces];
  EXPECT_EQ(ofPieces, (std::map<int, int>{{10, 13}, {11, 38}, {12, 52}, {13, 52}, {14, 38}, {15, 13}}));
  // Two full rows side by side are among them; left out, both of their sides go.
  constexpr BoardBits kTwoRows = 0x3ff;
  hardest.pieces = {10, 15};
  hardest.leaveOut = ClassesOf(std::array{kTwoRows});
  const std::vector<Proposal> without = Propose(Shipped(), hardest);
  EXPECT_EQ(without.size(), 204U);
  EXPECT_TRUE(std::ranges::none_of(without, [](const Proposal& p) { return ClassOf(p.pattern) == kTwoRows; }));
}

}  // namespace
}  // namespace search
