// One stage's figures: the bars show the counts they were given, a bar of one arrangement as
// plainly as one of millions, the dealt scramble's bar in its own colour, and a bar's figures as
// its tip; a running search and the stages without figures say so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <numeric>
#include <vector>

#include "app/chart_style.h"
#include "app/push_chart.h"
#include "designer_runtime.h"

namespace designer {
namespace {

// Counts from one to millions side by side, as a pattern of twelve pieces has them.
const std::vector<std::uint64_t> kWide = {1, 12, 110, 900, 7000, 50000, 300000, 1200000, 2500000, 1100000, 40000, 3, 1};

class PushChartView {
 public:
  PushChartView() {
    chart_.resize(560, 320);
    chart_.show();
    QCoreApplication::processEvents();
  }
  PushChart& operator*() { return chart_; }
  PushChart* operator->() { return &chart_; }

  // What the chart's view shows once laid out anew.
  QImage Shown() {
    QCoreApplication::processEvents();
    return chart_.View().viewport()->grab().toImage();
  }
  // Where a bar's column meets a count, in the view's pixels.
  QPoint At(int pushes, double count) {
    QChart& shown = *chart_.View().chart();
    const QPointF inChart = shown.mapToPosition(QPointF(pushes, count), shown.series().front());
    return chart_.View().mapFromScene(shown.mapToScene(inChart));
  }
  // The colour drawn at a bar's column and count.
  QString ColourAt(const QImage& shown, int pushes, double count) { return shown.pixelColor(At(pushes, count)).name(); }
  // The colour drawn in a bar's column just above the scale's foot, one half.
  QString Foot(const QImage& shown, int pushes) { return ColourAt(shown, pushes, 0.6); }
  // The tip the view shows for a point of it, or nothing.
  QString TipAt(QPoint point) {
    QCoreApplication::processEvents();
    return designer_test::TipAt(*chart_.View().viewport(), point);
  }

 private:
  PushChart chart_;
};

TEST(PushChart, ShowsTheCountsItWasGivenWithTheWorstTheMeanAndTheDealtScramble) {
  PushChartView chart;
  const std::vector<std::uint64_t> layers = {1, 20, 190, 1010, 2900, 2210, 349, 4};
  chart->SetCounts(layers, 7, 4.126);
  ASSERT_EQ(chart->Counts().count(), 8);
  for (int d = 0; d < 8; ++d)
    EXPECT_EQ(chart->Counts().at(d), static_cast<double>(layers[static_cast<std::size_t>(d)]));
  EXPECT_EQ(chart->CurrentState(), PushChart::State::Computed);
  EXPECT_EQ(chart->Caption(), QStringLiteral("最長 7 手　平均 4.13 手　（6,684 通りの配置）"));
  chart->SetDealt(5);
  chart.Shown();
  EXPECT_EQ(chart->Caption(), QStringLiteral("最長 7 手　平均 4.13 手　出題 5 手（緑の棒）　（6,684 通りの配置）"));
  designer_test::SaveShot(*chart, "push_chart");
}

TEST(PushChart, ABarOfOneArrangementShowsBesideMillionsAndTheDealtBarIsMarked) {
  PushChartView chart;
  // The dealt scramble may be known before the figures come in.
  chart->SetDealt(11);
  chart->SetCounts(kWide, 12, 8.1);
  const QImage shown = chart.Shown();
  designer_test::SaveShot(*chart, "push_chart_wide");
  for (int d = 0; d < static_cast<int>(kWide.size()); ++d)
    EXPECT_EQ(chart.Foot(shown, d), (d == 11 ? kDealtColour : kMeanColour).name()) << d << " pushes";
  // A bar of one stands a few pixels high, where a plain scale up to millions gives it none.
  EXPECT_LT(chart.At(0, 1).y(), chart.At(0, 0.5).y() - 6);
  EXPECT_EQ(chart.ColourAt(shown, 0, 0.8), kMeanColour.name());
  EXPECT_NE(chart.ColourAt(shown, 0, 1.5), kMeanColour.name());
  EXPECT_EQ(chart.ColourAt(shown, 8, 2000000), kMeanColour.name());
  EXPECT_NE(chart.ColourAt(shown, 8, 3000000), kMeanColour.name());

  chart->SetDealt(std::nullopt);
  EXPECT_EQ(chart.Foot(chart.Shown(), 11), kMeanColour.name());
  // Another stage's figures keep the dealt bar it is given, none beyond the bars.
  chart->SetDealt(30);
  chart->SetCounts(std::vector<std::uint64_t>{1, 4, 2}, 2, 1.14);
  const QImage small = chart.Shown();
  for (int d = 0; d < 3; ++d) EXPECT_EQ(chart.Foot(small, d), kMeanColour.name()) << d << " pushes";
}

TEST(PushChart, ABarsColumnTellsItsPushesCountAndShare) {
  PushChartView chart;
  chart->SetCounts(kWide, 12, 8.1);
  chart->SetDealt(8);
  chart.Shown();
  const std::uint64_t total = 5198027;
  ASSERT_EQ(std::accumulate(kWide.begin(), kWide.end(), std::uint64_t{0}), total);
  // Near the scale's top, 10,000,000, above every bar.
  const double high = 9000000;
  const struct {
    QPoint at;
    QString tip;
  } kCases[] = {
      // Above a short bar, in its column, as well as on it.
      {chart.At(0, high), QStringLiteral("0 手: 1 通り（< 0.01%）")},
      {chart.At(7, 1000), QStringLiteral("7 手: 1,200,000 通り（23.09%）")},
      {chart.At(8, 10), QStringLiteral("8 手: 2,500,000 通り（48.10%）\n出題の配置はここ")},
      {chart.At(12, high), QStringLiteral("12 手: 1 通り（< 0.01%）")},
  };
  for (const auto& c : kCases) EXPECT_EQ(chart.TipAt(c.at), c.tip);
  // Left of the bars, beside the scale, no bar is named.
  EXPECT_EQ(chart.TipAt(chart.At(-1, high)), QString());

  chart->SetProgress(0.1);
  EXPECT_EQ(chart.TipAt(chart.At(8, 10)), QString());
}

TEST(PushChart, ASearchShowsItsProgressAndNoOlderFigures) {
  PushChartView chart;
  chart->SetCounts(std::vector<std::uint64_t>{1, 4, 2}, 2, 1.14);
  chart->SetProgress(0.25);
  EXPECT_EQ(chart->CurrentState(), PushChart::State::Searching);
  EXPECT_EQ(chart->Counts().count(), 0);
  chart->SetProgress(0.426);
  EXPECT_EQ(chart->Progress(), 42);
  designer_test::SaveShot(*chart, "push_chart_searching");

  chart->SetCannotBeScrambled(QStringLiteral("崩せない"));
  EXPECT_EQ(chart->CurrentState(), PushChart::State::CannotBeScrambled);
  EXPECT_EQ(chart->Caption(), QStringLiteral("崩せない"));
  EXPECT_EQ(chart->Counts().count(), 0);
  designer_test::SaveShot(*chart, "push_chart_cannot_be_scrambled");
  chart->SetNotComputed();
  EXPECT_EQ(chart->Caption(), QStringLiteral("未計算"));
}

}  // namespace
}  // namespace designer
