// The board view: the game's own scene for the fields it is handed, and goal cells asked for by
// click and by keyboard.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/board_view.h"
#include "app/form1.h"
#include "designer_runtime.h"
#include "gameplay/board.h"

namespace designer {
namespace {

using Toggled = std::pair<int, int>;

Toggled Taken(QSignalSpy& spy) {
  const QList<QVariant> args = spy.takeFirst();
  return {args.at(0).toInt(), args.at(1).toInt()};
}

// A stage 7 with two goal cells, one piece resting on one, and column 3 halfway up its slide, its
// top piece crossing the board's edge.
game::Form1Fields Sliding() {
  game::Form1Fields f;
  game::ResetBoard(f);
  f.StageNo = 7;
  f.GoalCells(2, 2) = game::kTrue;
  f.GoalCells(4, 5) = game::kTrue;
  f.BoardCells(4, 5) = game::kTrue;
  f.BoardCells(1, 3) = game::kTrue;
  f.CursorPos = 7;
  f.SlideLine = 7;
  f.SlideStep = 2;
  return f;
}

TEST(BoardView, ShowsThePixelsTheGamesWindowShowsForTheSameFields) {
  auto game = forms::New<app::Form1>();
  game->Show();
  game->Timer1.SetEnabled(false);
  game->fields = Sliding();
  game->Form_Paint();  // the slide's next step, then the scene

  BoardView view;
  view.SetFields(game->fields);
  EXPECT_EQ(view.Scene(), game->Picture1.Snapshot());
  designer_test::SaveShot(view, "board_view");
  game->Unload();
}

TEST(BoardView, AClickOnACellAsksForThatCell) {
  BoardView view;
  QSignalSpy toggled(&view, &BoardView::CellToggled);
  // The first and last pixels of the corner cells, 46 pixels a side from (61, 127).
  const struct {
    QPoint at;
    Toggled cell;
  } kCases[] = {
      {{61, 127}, {1, 1}}, {{106, 172}, {1, 1}}, {{290, 127}, {1, 5}}, {{245, 172}, {1, 5}},
      {{61, 356}, {5, 1}}, {{106, 311}, {5, 1}}, {{290, 356}, {5, 5}}, {{245, 311}, {5, 5}},
  };
  for (const auto& c : kCases) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, c.at);
    ASSERT_EQ(toggled.count(), 1) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(Taken(toggled), c.cell) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(view.CursorCell(), (Cell{c.cell.first, c.cell.second}));
  }
  // Just outside the board, and the caption, ask for nothing.
  for (const QPoint outside : {QPoint(60, 200), QPoint(291, 200), QPoint(150, 126), QPoint(150, 357), QPoint(176, 20)})
    QTest::mouseClick(&view, Qt::LeftButton, {}, outside);
  EXPECT_EQ(toggled.count(), 0);
}

TEST(BoardView, TheKeyboardsCursorIsDrawnAndAsksForTheCellItShows) {
  BoardView view;
  view.SetFields(Sliding());
  QSignalSpy toggled(&view, &BoardView::CellToggled);
  // Held at the board's edges.
  for (int i = 0; i < 7; ++i) QTest::keyClick(&view, Qt::Key_Up);
  for (int i = 0; i < 7; ++i) QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(view.CursorCell(), (Cell{1, 1}));
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Right);
  ASSERT_EQ(view.CursorCell(), (Cell{4, 2}));

  // The cursor frames cell (4, 2), from (107, 265), and nothing else of the scene changes.
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect cell(107, 265, 46, 46);
  EXPECT_NE(shown.copy(cell), view.Scene().copy(cell));
  EXPECT_EQ(shown.pixel(cell.left(), cell.center().y()), shown.pixel(cell.right(), cell.center().y()));
  EXPECT_NE(shown.pixel(cell.left(), cell.center().y()), view.Scene().pixel(cell.left(), cell.center().y()));
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (!cell.contains(x, y) && shown.pixel(x, y) != view.Scene().pixel(x, y))
        FAIL() << "changed at " << x << "," << y;

  QTest::keyClick(&view, Qt::Key_Space);
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_Enter);
  ASSERT_EQ(toggled.count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Taken(toggled), Toggled(4, 2));
  designer_test::SaveShot(view, "board_view_cursor");
}

}  // namespace
}  // namespace designer
