// The designer's threads. One job at a time: a stop ends the running job and drops what it would
// still hand over. The measure coordinator holds commands back until the figures they read are
// measured. And in the window, what the user does while a 13-piece search runs (closing, opening
// another file, drawing) ends that search at once, and no figure of what was searched before is
// shown after.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/designer_window.h"
#include "app/latest_job.h"
#include "app/measure_coordinator.h"
#include "designer_runtime.h"
#include "drawlib/scene_geometry.h"
#include "model/model_files.h"
#include "search/push_search.h"

namespace designer {
namespace {

// Searches of small stages take milliseconds; the wait allows for a loaded machine.
constexpr int kPatienceMilliseconds = 30000;
// A stopped job ends within milliseconds; this allows for a loaded machine. The benchmark holds the
// window to 100 ms.
constexpr qint64 kStopMarginMilliseconds = 1000;

bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kPatienceMilliseconds); }

std::string StageText(int number, const std::array<const char*, 5>& rows) {
  std::string text = "[puzzle_no." + std::to_string(number) + "]\r\n";
  for (int row = 0; row < 5; ++row) text += "data_no." + std::to_string(row + 1) + "=" + rows[row] + "\r\n";
  return text + "clear_count=30\r\nname=Keeper\r\n";
}

// Stage 1 is the 13-piece "H", searched for by the pane as the file opens; stage 2 is small.
const std::string kLargeStage = "[ringshift]\r\nmax_number=2\r\n" +
                                StageText(1, {"10001", "10001", "11111", "10001", "10001"}) +
                                StageText(2, {"00000", "00000", "01100", "00000", "00000"});
const std::string kSmallStages = "[ringshift]\r\nmax_number=2\r\n" +
                                 StageText(1, {"00000", "01000", "00100", "00000", "00000"}) +
                                 StageText(2, {"00000", "00000", "01110", "00000", "00000"});

// A job that runs until it is stopped, or a minute passes.
void UntilStopped(const LatestJob::Context& job) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, job.Stop(), std::chrono::minutes(1), [] { return false; });
}

TEST(LatestJob, AStopEndsTheJobAndDropsWhatItPostedAndANewerJobReplacesTheOlder) {
  LatestJob jobs;
  std::vector<std::string> arrived;
  const struct {
    const char* what;
    std::function<void()> end;  // ends the first job
    std::vector<std::string> arrived;
  } kCases[] = {
      {"stopped", [&] { jobs.Stop(); }, {}},
      {"replaced",
       [&] {
         jobs.Start([&](const LatestJob::Context& job) { job.Post([&] { arrived.emplace_back("newer"); }); },
                    [&] { arrived.emplace_back("newer finished"); });
       },
       {"newer", "newer finished"}},
  };
  for (const auto& c : kCases) {
    arrived.clear();
    jobs.Start(
        [&](const LatestJob::Context& job) {
          job.Post([&] { arrived.emplace_back("older"); });
          UntilStopped(job);
        },
        [&] { arrived.emplace_back("older finished"); });
    EXPECT_TRUE(jobs.Running()) << c.what;
    QElapsedTimer stopping;
    stopping.start();
    c.end();
    EXPECT_LT(stopping.elapsed(), kStopMarginMilliseconds) << c.what;
    ASSERT_TRUE(WaitFor([&] { return !jobs.Running(); })) << c.what;
    QTest::qWait(20);
    EXPECT_EQ(arrived, c.arrived) << c.what;
  }
}

class CoordinatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.Write("small.ini", kSmallStages);
    OpenResult opened = StageSet::Open(files_.Path("small.ini"));
    ASSERT_TRUE(opened.set);
    set_.emplace(std::move(*opened.set));
    coordinator_.SetStages(&*set_);
  }
  void TearDown() override { coordinator_.SetStages(nullptr); }

  ModelFiles files_;
  std::optional<StageSet> set_;
  MeasureCoordinator coordinator_{2};
};

// A command waits in line until what it lacks is measured, on the measuring threads; it runs at
// once when nothing lacks and nothing waits; an edit or a cancel drops the line.
TEST_F(CoordinatorTest, CommandsRunInTurnOnceWhatTheyLackIsMeasured) {
  std::vector<std::string> ran;
  std::vector<MeasureCoordinator::WaitEnd> ends;
  QObject::connect(&coordinator_, &MeasureCoordinator::WaitEnded,
                   [&](const QString&, MeasureCoordinator::WaitEnd end) { ends.push_back(end); });
  const auto stage = [](int index) { return [index](const StageSet& set) { return set.LackingFigures({index}); }; };
  EXPECT_FALSE(coordinator_.WhenMeasured("first", stage(0), [&] { ran.emplace_back("first"); }));
  EXPECT_FALSE(coordinator_.WhenMeasured("second", stage(1), [&] {
    ran.emplace_back("second");
    EXPECT_NE(set_->FiguresOf(1), nullptr);
  }));
  EXPECT_TRUE(ran.empty()) << "nothing is measured on this thread";
  EXPECT_EQ(set_->FiguresOf(0), nullptr);
  ASSERT_TRUE(WaitFor([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(coordinator_.WhenMeasured("at once", stage(0), [&] { ran.emplace_back("at once"); }));
  EXPECT_EQ(ran.back(), "at once");

  for (const bool edit : {false, true}) {
    set_->ToggleCell(0, 5, edit ? 4 : 5);  // a pattern not measured yet
    EXPECT_FALSE(coordinator_.WhenMeasured("dropped", stage(0), [&] { ran.emplace_back("dropped"); }));
    if (edit)
      coordinator_.StagesChanged(0);
    else
      coordinator_.Cancel();
    EXPECT_FALSE(coordinator_.Waiting());
    ASSERT_TRUE(WaitFor([&] { return set_->Unmeasured().empty(); }));
  }
  EXPECT_EQ(ran.back(), "at once");
  using End = MeasureCoordinator::WaitEnd;
  EXPECT_EQ(ends, (std::vector<End>{End::kRan, End::kRan, End::kRan, End::kCancelled, End::kStagesChanged}));
}

// In the window: what ends a 13-piece search, each started anew as the file opens.
TEST(DesignerThreads, WhatTheUserDoesWhileALargeSearchRunsEndsItAndNoStaleFigureShows) {
  ModelFiles files;
  files.Write("large.ini", kLargeStage);
  files.Write("small.ini", kSmallStages);
  const auto clickCell = [](DesignerWindow& window, int row, int column) {
    const int half = drawlib::kCellSize / 2;
    QTest::mouseClick(&window.Pane().Board(), Qt::LeftButton, {},
                      QPoint(drawlib::CellLeft(column) + half, drawlib::CellTop(row) + half));
  };
  const struct {
    const char* what;
    std::function<void(DesignerWindow&)> act;
    bool closes;
  } kCases[] = {
      {"close", [](DesignerWindow& window) { window.close(); }, true},
      {"open another file",
       [&](DesignerWindow& window) { window.Open(QString::fromStdString(files.Path("small.ini"))); }, false},
      {"toggle a cell", [&](DesignerWindow& window) { clickCell(window, 1, 1); }, false},  // 12 pieces
  };
  for (const auto& c : kCases) {
    DesignerWindow window(2);
    window.show();
    ASSERT_TRUE(window.Open(QString::fromStdString(files.Path("large.ini"))));
    const FiguresRequest large{window.Stages()->Goal(0), window.Stages()->Dealt(0)};
    ASSERT_EQ(window.Stages()->Pieces(0), 13);
    ASSERT_TRUE(window.Pane().Searching()) << c.what;

    QElapsedTimer acting;
    acting.start();
    c.act(window);
    EXPECT_LT(acting.elapsed(), kStopMarginMilliseconds) << c.what;
    const std::optional<FiguresRequest> searching = window.Pane().Searching();
    EXPECT_FALSE(searching && searching->goal == large.goal) << c.what << ": the search goes on";

    if (c.closes) {
      EXPECT_FALSE(window.isVisible());
      QTest::qWait(3 * SetMeasurer::kBatchMilliseconds);
      EXPECT_EQ(window.Stages()->FiguresOf(0), nullptr) << c.what << ": a stopped search handed its figures over";
      EXPECT_FALSE(window.Measurer().Running()) << c.what;
      continue;
    }
    // Every figure the list and the pane show, from now until all is measured, is that of the
    // stages as they now stand.
    const StageSet& set = *window.Stages();
    std::vector<std::optional<search::Difficulty>> figures(static_cast<std::size_t>(set.Count()));
    const auto expected = [&](int stage) -> const search::Difficulty& {
      std::optional<search::Difficulty>& known = figures[static_cast<std::size_t>(stage)];
      if (!known) known = search::MeasureDifficulty(set.Goal(stage), set.Dealt(stage));
      return *known;
    };
    int stale = 0;
    const auto look = [&] {
      for (int i = 0; i < set.Count(); ++i) {
        const QString shown = window.ListModel().index(i, StageTableModel::kWorst).data().toString();
        if (shown != QStringLiteral("…") && shown != QString::number(expected(i).worst)) ++stale;
      }
      const PushChart& chart = window.Pane().Chart();
      if (chart.CurrentState() != PushChart::State::Computed) return;
      const std::vector<std::uint64_t>& layers = expected(window.List().currentIndex().row()).layerSizes;
      bool same = chart.Counts().count() == static_cast<int>(layers.size());
      for (int i = 0; same && i < chart.Counts().count(); ++i)
        same = chart.Counts().at(i) == static_cast<double>(layers[static_cast<std::size_t>(i)]);
      if (!same) ++stale;
    };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, look);
    sampler.start(5);
    ASSERT_TRUE(WaitFor([&] {
      return !window.Pane().Searching() && !window.Measurer().Running() && set.Unmeasured().empty();
    })) << c.what;
    look();
    EXPECT_EQ(stale, 0) << c.what;
    for (int i = 0; i < set.Count(); ++i)
      EXPECT_EQ(window.ListModel().index(i, StageTableModel::kWorst).data().toString(),
                QString::number(expected(i).worst))
          << c.what << ", stage " << i + 1;
    EXPECT_NE(set.Goal(0), large.goal) << c.what;
  }
}

}  // namespace
}  // namespace designer
