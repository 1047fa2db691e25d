// The set's difficulty plot: lines through the stages that have figures and none across those that
// lack them, a point's figures as its tip, a click near a point picks its stage, and a large set
// zooms and moves under the wheel, the keys and a drag while a click still picks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "app/chart_style.h"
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

// Whether a colour is drawn within two pixels of a point, allowing for antialiased edges.
bool DrawnNear(const QImage& shown, QPoint at, const QColor& colour) {
  constexpr int kReach = 2;
  constexpr int kBlend = 60;
  for (int y = at.y() - kReach; y <= at.y() + kReach; ++y) {
    for (int x = at.x() - kReach; x <= at.x() + kReach; ++x) {
      const QColor drawn = shown.pixelColor(x, y);
      if (std::abs(drawn.red() - colour.red()) + std::abs(drawn.green() - colour.green()) +
              std::abs(drawn.blue() - colour.blue()) <
          kBlend)
        return true;
    }
  }
  return false;
}

class DifficultyPlotTest : public ::testing::Test {
 protected:
  void SetUp() override { Show(SomeStages()); }
  void Show(std::vector<StageFigures> stages) {
    plot_.resize(640, 360);
    plot_.SetStages(std::move(stages));
    plot_.show();
    QCoreApplication::processEvents();
  }
  // Where a value of a stage is drawn, in the view's pixels.
  QPoint At(double stage, double value) {
    const QPointF inChart = plot_.chart()->mapToPosition(QPointF(stage, value));
    return plot_.mapFromScene(plot_.chart()->mapToScene(inChart));
  }
  // The stage drawn at a point of the view.
  double StageUnder(QPoint point) {
    return plot_.chart()->mapToValue(plot_.chart()->mapFromScene(plot_.mapToScene(point))).x();
  }
  // How far apart the plot draws two stages one apart, in pixels: how far it is zoomed.
  double StagePitch() {
    QChart& chart = *plot_.chart();
    return chart.mapToPosition(QPointF(2, 0)).x() - chart.mapToPosition(QPointF(1, 0)).x();
  }
  // The plot laid out anew after a change of the stages in view, as the event loop does.
  void Key(Qt::Key key) {
    QTest::keyClick(&plot_, key);
    QCoreApplication::processEvents();
  }
  void Wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent wheel(at, plot_.viewport()->mapToGlobal(at), {}, {0, notches * 120}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot_.viewport(), &wheel);
    QCoreApplication::processEvents();
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(plot_.viewport(), Qt::LeftButton, {}, from);
    for (const QPoint at : {from + (to - from) / 2, to}) {
      QMouseEvent move(QEvent::MouseMove, at, plot_.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(plot_.viewport(), &move);
    }
    QTest::mouseRelease(plot_.viewport(), Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
  }
  DifficultyPlot plot_;
};

TEST_F(DifficultyPlotTest, LinesJoinNeighboursWithFiguresAndBreakWhereOneLacksThem) {
  plot_.SetSelectedStage(4);
  designer_test::SaveShot(plot_, "difficulty_plot");
  const QImage shown = plot_.grab().toImage();
  const auto drawn = [&](double stage, double value, const QColor& colour) {
    return DrawnNear(shown, At(stage, value), colour);
  };
  // Halfway between two stages lies their line, or none when one of them lacks the figure.
  EXPECT_TRUE(drawn(1.5, 5.5, kWorstColour));
  EXPECT_FALSE(drawn(2.5, 8, kWorstColour));
  EXPECT_FALSE(drawn(3.5, 9, kWorstColour));
  EXPECT_TRUE(drawn(4.5, 4.5, kWorstColour));
  EXPECT_TRUE(drawn(1.5, 3.75, kMeanColour));
  EXPECT_FALSE(drawn(4.5, 6.575, kMeanColour));
  EXPECT_FALSE(drawn(5.5, 7.525, kMeanColour));
  // The dealt scramble's points stand alone; stage 6's mean, without a neighbour, still shows.
  EXPECT_TRUE(drawn(2, 6, kDealtColour));
  EXPECT_FALSE(drawn(1.5, 4.5, kDealtColour));
  EXPECT_TRUE(drawn(6, 8, kMeanColour));
  EXPECT_EQ(plot_.chart()->title(), QStringLiteral("未測定 1 ステージ"));
}

TEST_F(DifficultyPlotTest, AFigureAloneAmongManyStagesShows) {
  // Beyond a few hundred stages lines are thin and points unmarked, but a lone one is.
  std::vector<StageFigures> stages(1000);
  stages[499] = {8, 5.5, std::nullopt};
  Show(std::move(stages));
  const QImage shown = plot_.grab().toImage();
  EXPECT_TRUE(DrawnNear(shown, At(500, 8), kWorstColour));
  EXPECT_TRUE(DrawnNear(shown, At(500, 5.5), kMeanColour));
  EXPECT_EQ(plot_.chart()->title(), QStringLiteral("未測定 999 ステージ"));
}

TEST_F(DifficultyPlotTest, OneStagesFiguresComeInWithTheNextBatch) {
  plot_.SetStage(3, {10, 7.5, 8});
  EXPECT_EQ(plot_.chart()->title(), QStringLiteral("未測定 1 ステージ"));
  plot_.ApplyPendingUpdates();
  EXPECT_EQ(plot_.chart()->title(), QString());
  const QImage shown = plot_.grab().toImage();
  EXPECT_TRUE(DrawnNear(shown, At(2.5, 8.5), kWorstColour));
  plot_.SetStage(7, {1, 1, 1});  // no such stage
  plot_.ApplyPendingUpdates();
  EXPECT_EQ(plot_.Stages().size(), 6U);
}

TEST_F(DifficultyPlotTest, APointsTipTellsItsStageAndFigures) {
  const struct {
    QPoint at;
    QString tip;
  } kCases[] = {
      {At(4, 6.1) + QPoint(2, -2), QStringLiteral("ステージ 4\n最長 9 手\n平均 6.10 手\n出題の最短 9 手")},
      {At(5, 0), QStringLiteral("ステージ 5\n最長 0 手")},
      {At(2, 6), QStringLiteral("ステージ 2\n最長 7 手\n平均 4.90 手\n出題の最短 6 手")},
      // Stage 3 has no point; far above every point there is none either.
      {At(3, 5.5), QString()},
      {At(2, 11), QString()},
  };
  for (const auto& c : kCases) EXPECT_EQ(designer_test::TipAt(*plot_.viewport(), c.at), c.tip);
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
  QTest::mouseClick(plot_.viewport(), Qt::LeftButton, {}, At(3, 5.5));
  QTest::mouseClick(plot_.viewport(), Qt::LeftButton, {}, At(2, 11));
  EXPECT_EQ(clicked.count(), 0);
}

TEST_F(DifficultyPlotTest, ALargeSetZoomsAroundThePointerMovesAndComesBackWhole) {
  std::vector<StageFigures> stages;
  stages.reserve(1000);
  for (int i = 0; i < 1000; ++i) stages.push_back({3 + i % 11, 2.0 + i % 7, 2 + i % 5});
  Show(std::move(stages));
  QSignalSpy clicked(&plot_, &DifficultyPlot::StageClicked);
  const double whole = StagePitch();

  // The wheel zooms in around the pointer: the stage under it stays where it was.
  const QPoint pointer = At(400, 0);
  const double under = StageUnder(pointer);
  Wheel(pointer, 10);
  EXPECT_GT(StagePitch(), 8 * whole);
  EXPECT_NEAR(StageUnder(pointer), under, 2 / StagePitch());
  // A click on a point picks its stage now that stages lie apart.
  const StageFigures& picked = plot_.Stages()[401];
  QTest::mouseClick(plot_.viewport(), Qt::LeftButton, {}, At(402, *picked.worst));
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 402);
  designer_test::SaveShot(plot_, "difficulty_plot_zoomed");

  // A drag moves the stages with the pointer, and picks none.
  const double pitch = StagePitch();
  const QPoint from = At(402, *picked.worst);
  Drag(from, from + QPoint(100, 0));
  EXPECT_NEAR(StageUnder(from + QPoint(100, 0)), 402, 0.5);
  EXPECT_EQ(clicked.count(), 0);
  // The arrow keys and the wheel with Shift move by a share of the stages in view; + and - zoom.
  const double left = StageUnder(pointer);
  Key(Qt::Key_Right);
  const double moved = StageUnder(pointer);
  EXPECT_GT(moved, left + 1);
  Wheel(pointer, -2, Qt::ShiftModifier);
  EXPECT_GT(StageUnder(pointer), moved + 1);
  Key(Qt::Key_Minus);
  EXPECT_NEAR(StagePitch(), pitch * 0.8, 0.01 * pitch);
  Key(Qt::Key_Plus);
  EXPECT_NEAR(StagePitch(), pitch, 0.01 * pitch);
  // The view stays within the set: moved far left, it starts at the first stage.
  for (int i = 0; i < 40; ++i) Key(Qt::Key_Left);
  const QPointF first = plot_.chart()->mapToPosition(QPointF(0.5, 0));
  EXPECT_NEAR(first.x(), plot_.chart()->plotArea().left(), 0.01);
  EXPECT_NEAR(StagePitch(), pitch, 0.01 * pitch);

  // Zoomed in as far as it goes, ten stages fill the plot.
  Wheel(pointer, 100);
  EXPECT_NEAR(StagePitch(), plot_.chart()->plotArea().width() / 10, 0.5);
  // Home shows the whole set again; so does 0.
  Key(Qt::Key_Home);
  EXPECT_NEAR(StagePitch(), whole, 0.01);
  Wheel(pointer, 3);
  Key(Qt::Key_0);
  EXPECT_NEAR(StagePitch(), whole, 0.01);
  // Zoomed out, the wheel shows no more than the whole set.
  Wheel(pointer, -5);
  EXPECT_NEAR(StagePitch(), whole, 0.01);
}

TEST_F(DifficultyPlotTest, AZoomHoldsWhileFiguresComeInAndTheWholeSetFollowsItsSize) {
  std::vector<StageFigures> stages(1000, StageFigures{5, 3.0, 4});
  Show(stages);
  const QPoint pointer = At(600, 0);
  Wheel(pointer, 6);
  const double zoomed = StagePitch();
  const double under = StageUnder(pointer);
  plot_.SetStage(600, {9, 4.0, 8});
  plot_.ApplyPendingUpdates();
  EXPECT_NEAR(StagePitch(), zoomed, 0.01);
  EXPECT_NEAR(StageUnder(pointer), under, 0.01);

  // Shown whole, a set that grows is shown whole again.
  Key(Qt::Key_Home);
  const double whole = StagePitch();
  stages.resize(2000, StageFigures{5, 3.0, 4});
  plot_.SetStages(stages);
  EXPECT_NEAR(StagePitch(), whole / 2, 0.01);
}

}  // namespace
}  // namespace designer
