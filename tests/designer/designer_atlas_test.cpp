// The designer with an atlas: the stage pane's search and the set's measuring take a stage's
// figures from it and search only for the dealt scramble's shortest clear, and give what a full
// search gives; a stage the atlas lacks is searched, and an atlas that cannot be read is told.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/designer_window.h"
#include "app/stage_search.h"
#include "designer_runtime.h"
#include "gameplay/board_text.h"
#include "model/model_files.h"
#include "search/atlas.h"
#include "search/push_search.h"
#include "search/stage_classes.h"

namespace designer {
namespace {

// Full searches of the stages below take a second at most; the wait allows for a loaded machine.
constexpr int kPatienceMilliseconds = 60000;

bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kPatienceMilliseconds); }

const search::Atlas& ShippedAtlas() {
  static const search::Atlas atlas = search::Atlas::Load(RINGSHIFT_SHIPPED_ATLAS);
  return atlas;
}

// The figures and the clear that the pane's search hands over last.
struct Searched {
  std::optional<search::Difficulty> figures;
  std::optional<std::vector<std::int16_t>> clear;
};

Searched Search(const FiguresRequest& measurement, const search::Atlas* atlas) {
  StageSearch search(atlas);
  Searched searched;
  QObject::connect(&search, &StageSearch::Measured,
                   [&](const FiguresRequest&, const search::Difficulty& figures) { searched.figures = figures; });
  QObject::connect(&search, &StageSearch::PushesFound,
                   [&](const FiguresRequest&, const std::vector<std::int16_t>& clear) { searched.clear = clear; });
  search.Start(measurement, true, true);
  EXPECT_TRUE(WaitFor([&] { return !search.Running(); }));
  return searched;
}

search::BoardBits Replayed(search::BoardBits board, const std::vector<std::int16_t>& pushes) {
  for (const std::int16_t position : pushes) board = search::Pushed(board, position);
  return board;
}

TEST(DesignerAtlas, ThePanesSearchGivesTheSameFiguresAndAClearOfTheSameLength) {
  for (const char* pattern :
       {"..... ..#.. ..... ..... .....", "..#.. .###. ..#.. ..... .....", ".##.. #..#. #..#. .##.. .....",
        "##### #...# #.#.# #...# .....", "##### ##### ##### ##### #####"}) {  // the full board: not in the atlas
    const search::BoardBits goal = search::BitsOf(game::GridFromText(pattern));
    search::BoardBits dealt = goal;
    for (int step = 0; step < 40; ++step) dealt = search::Pushed(dealt, static_cast<std::int16_t>(step * 13 % 20));
    const FiguresRequest measurement{goal, dealt};
    const Searched full = Search(measurement, nullptr);
    const Searched looked = Search(measurement, &ShippedAtlas());
    ASSERT_TRUE(full.figures && full.clear && looked.figures && looked.clear) << pattern;
    EXPECT_EQ(looked.figures->layerSizes, full.figures->layerSizes) << pattern;
    EXPECT_EQ(looked.figures->worst, full.figures->worst) << pattern;
    EXPECT_EQ(looked.figures->mean, full.figures->mean) << pattern;
    EXPECT_EQ(looked.figures->arrangements, full.figures->arrangements) << pattern;
    EXPECT_EQ(looked.figures->from, full.figures->from) << pattern;
    EXPECT_EQ(looked.clear->size(), full.clear->size()) << pattern;
    EXPECT_EQ(static_cast<int>(looked.clear->size()), full.figures->from.value_or(-1)) << pattern;
    EXPECT_EQ(Replayed(dealt, *looked.clear), goal) << pattern;
  }
}

std::string StageText(int number, const std::array<const char*, 5>& rows) {
  std::string text = "[puzzle_no." + std::to_string(number) + "]\r\n";
  for (int row = 0; row < 5; ++row) text += "data_no." + std::to_string(row + 1) + "=" + rows[row] + "\r\n";
  return text + "clear_count=30\r\nname=Keeper\r\n";
}

// An atlas of the classes of one and two pieces whose figures are made up (every arrangement but
// the goal one push away), so that a figure shows where it came from.
std::shared_ptr<const search::Atlas> MadeUpAtlas() {
  std::vector<search::ClassFigures> classes;
  for (const search::BoardBits pattern : search::StageClasses(2))
    classes.push_back({pattern, {1, search::ArrangementCount(std::popcount(pattern)) - 1}});
  return std::make_shared<const search::Atlas>(search::Atlas::Parse(search::AtlasBytes(2, classes), "made up"));
}

// Stages of 1, 2 and 24 pieces, which the atlas holds, and one of 3, which it lacks.
TEST(DesignerAtlas, TheWindowMeasuresAWholeSetFromTheAtlas) {
  ModelFiles files;
  files.Write("set.ini", "[ringshift]\r\nmax_number=4\r\n" +
                             StageText(1, {"00000", "01000", "00000", "00000", "00000"}) +
                             StageText(2, {"00000", "01000", "00010", "00000", "00000"}) +
                             StageText(3, {"11111", "11111", "11011", "11111", "11111"}) +
                             StageText(4, {"00000", "00000", "01110", "00000", "00000"}));
  const std::shared_ptr<const search::Atlas> atlas = MadeUpAtlas();
  DesignerWindow window(2, {atlas, {}});
  EXPECT_EQ(window.Atlas(), atlas.get());
  window.show();
  ASSERT_TRUE(window.Open(QString::fromStdString(files.Path("set.ini"))));
  ASSERT_TRUE(WaitFor([&] {
    return window.Stages()->Unmeasured().empty() && !window.Pane().Searching() && !window.Measurer().Running();
  }));
  const StageSet& set = *window.Stages();
  for (int stage = 0; stage < set.Count(); ++stage) {
    const search::Difficulty measured = search::MeasureDifficulty(set.Goal(stage), set.Dealt(stage));
    const std::optional<search::Difficulty> madeUp = atlas->Find(set.Goal(stage));
    EXPECT_EQ(madeUp.has_value(), stage < 3) << stage;
    const search::Difficulty& expected = madeUp ? *madeUp : measured;
    const Figures* figures = set.FiguresOf(stage);
    ASSERT_NE(figures, nullptr) << stage;
    EXPECT_EQ(figures->layerSizes, expected.layerSizes) << stage;
    EXPECT_EQ(figures->worst, expected.worst) << stage;
    EXPECT_EQ(figures->mean, expected.mean) << stage;
    EXPECT_EQ(set.DealtShortest(stage), measured.from) << stage;
  }
  // The pane shows the selected stage's made-up figures.
  ASSERT_EQ(window.List().currentIndex().row(), 0);
  EXPECT_EQ(window.Pane().Chart().Counts().count(), 2);
}

TEST(DesignerAtlas, AnAtlasThatCannotBeReadIsToldInTheStatusBar) {
  DesignerWindow window(2, {nullptr, "/opt/ringshift.atlas: not an atlas"});
  EXPECT_EQ(window.Atlas(), nullptr);
  EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("/opt/ringshift.atlas: not an atlas")))
      << window.statusBar()->currentMessage().toStdString();
  EXPECT_TRUE(DesignerWindow(2).statusBar()->currentMessage().isEmpty());
}

}  // namespace
}  // namespace designer
