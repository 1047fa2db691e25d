// One stage's figures: the bars show the counts they were given; a running search and the stages
// without figures say so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "app/push_chart.h"
#include "designer_runtime.h"

namespace designer {
namespace {

TEST(PushChart, ShowsTheCountsItWasGivenWithTheWorstAndTheMean) {
  PushChart chart;
  chart.resize(480, 300);
  const std::vector<std::uint64_t> layers = {1, 20, 190, 1010, 2900, 2210, 349, 4};
  chart.SetCounts(layers, 7, 4.13);
  ASSERT_EQ(chart.Counts().count(), 8);
  for (int d = 0; d < 8; ++d) EXPECT_EQ(chart.Counts().at(d), static_cast<double>(layers[static_cast<std::size_t>(d)]));
  EXPECT_EQ(chart.CurrentState(), PushChart::State::Computed);
  EXPECT_TRUE(chart.Caption().contains(QStringLiteral("最長 7 手")));
  EXPECT_TRUE(chart.Caption().contains(QStringLiteral("平均 4.13 手")));
  EXPECT_TRUE(chart.Caption().contains(QStringLiteral("6,684 通り")));
  chart.show();
  QCoreApplication::processEvents();
  designer_test::SaveShot(chart, "push_chart");
}

TEST(PushChart, ASearchShowsItsProgressAndNoOlderFigures) {
  PushChart chart;
  chart.resize(480, 300);
  chart.SetCounts(std::vector<std::uint64_t>{1, 4, 2}, 2, 1.14);
  chart.SetProgress(0.25);
  EXPECT_EQ(chart.CurrentState(), PushChart::State::Searching);
  EXPECT_EQ(chart.Counts().count(), 0);
  chart.SetProgress(0.426);
  EXPECT_EQ(chart.Progress(), 42);
  chart.show();
  QCoreApplication::processEvents();
  designer_test::SaveShot(chart, "push_chart_searching");

  chart.SetCannotBeScrambled(QStringLiteral("崩せない"));
  EXPECT_EQ(chart.CurrentState(), PushChart::State::CannotBeScrambled);
  EXPECT_EQ(chart.Caption(), QStringLiteral("崩せない"));
  EXPECT_EQ(chart.Counts().count(), 0);
  designer_test::SaveShot(chart, "push_chart_cannot_be_scrambled");
  chart.SetNotComputed();
  EXPECT_EQ(chart.Caption(), QStringLiteral("未計算"));
}

}  // namespace
}  // namespace designer
