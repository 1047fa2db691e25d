// The set's difficulty plot: one point per stage that has a value, and a click near a point picks
// its stage.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/difficulty_plot.h"
#include "designer_runtime.h"

namespace designer {
namespace {

// Stage 3 is not computed yet; stage 5 cannot be scrambled and has only its worst case.
std::vector<StageFigures> SomeStages() {
  return {
      {4, 2.6, 3}, {7, 4.9, 6}, {}, {9, 6.1, 9}, {0, std::nullopt, std::nullopt}, {12, 8.0, 11},
  };
}

std::vector<QPointF> Points(const QXYSeries& series) {
  const QList<QPointF> points = series.points();
  return {points.begin(), points.end()};
}

class DifficultyPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot_.resize(640, 360);
    plot_.SetStages(SomeStages());
    plot_.show();
    QCoreApplication::processEvents();
  }
  // Where a value of a stage is drawn, in the view's pixels.
  QPoint At(int stage, double value) {
    const QPointF inChart = plot_.chart()->mapToPosition(QPointF(stage, value));
    return plot_.mapFromScene(plot_.chart()->mapToScene(inChart));
  }
  DifficultyPlot plot_;
};

TEST_F(DifficultyPlotTest, HoldsOnePointPerStageWithAValue) {
  EXPECT_EQ(Points(plot_.WorstSeries()), (std::vector<QPointF>{{1, 4}, {2, 7}, {4, 9}, {5, 0}, {6, 12}}));
  EXPECT_EQ(Points(plot_.MeanSeries()), (std::vector<QPointF>{{1, 2.6}, {2, 4.9}, {4, 6.1}, {6, 8.0}}));
  EXPECT_EQ(Points(plot_.DealtSeries()), (std::vector<QPointF>{{1, 3}, {2, 6}, {4, 9}, {6, 11}}));
  EXPECT_EQ(plot_.chart()->title(), QStringLiteral("未測定 1 ステージ"));
  plot_.SetSelectedStage(4);
  designer_test::SaveShot(plot_, "difficulty_plot");
}

TEST_F(DifficultyPlotTest, OneStagesFiguresComeInWithTheNextBatch) {
  plot_.SetStage(3, {10, 7.5, 8});
  EXPECT_EQ(plot_.WorstSeries().count(), 5);
  plot_.ApplyPendingUpdates();
  EXPECT_EQ(Points(plot_.WorstSeries()), (std::vector<QPointF>{{1, 4}, {2, 7}, {3, 10}, {4, 9}, {5, 0}, {6, 12}}));
  EXPECT_EQ(plot_.DealtSeries().at(2), QPointF(3, 8));
  EXPECT_EQ(plot_.chart()->title(), QString());
  plot_.SetStage(7, {1, 1, 1});  // no such stage
  plot_.ApplyPendingUpdates();
  EXPECT_EQ(plot_.WorstSeries().count(), 6);
}

TEST_F(DifficultyPlotTest, AClickNearAPointPicksItsStage) {
  QSignalSpy clicked(&plot_, &DifficultyPlot::StageClicked);
  const struct {
    QPoint at;
    int stage;
  } kCases[] = {
      {At(2, 7), 2},
      {At(4, 6.1) + QPoint(3, -3), 4},  // near enough
      {At(5, 0), 5},
      {At(6, 11), 6},
  };
  for (const auto& c : kCases) {
    QTest::mouseClick(plot_.viewport(), Qt::LeftButton, {}, c.at);
    ASSERT_EQ(clicked.count(), 1) << c.stage;
    EXPECT_EQ(clicked.takeFirst().at(0).toInt(), c.stage);
  }
  // Stage 3 has no point; far above every point there is none either.
  QTest::mouseClick(plot_.viewport(), Qt::LeftButton, {}, At(3, 5.5));
  QTest::mouseClick(plot_.viewport(), Qt::LeftButton, {}, At(2, 11));
  EXPECT_EQ(clicked.count(), 0);
}

}  // namespace
}  // namespace designer
