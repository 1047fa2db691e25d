// On a screen of twice the density, the board view shows every scene pixel as a 2 × 2 square, and
// a click still finds the cell under the scene pixel it falls on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "app/board_view.h"
#include "forms_runtime.h"

namespace designer {
namespace {

const auto* const kRuntime = test_support::UseDenseScreenFormsRuntime();

TEST(BoardViewOnADenseScreen, ShowsEveryScenePixelAsASquareAndClicksFindTheScenePixel) {
  BoardView view;
  view.SetCursorCell({5, 5});  // away from the rows compared
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_EQ(view.devicePixelRatio(), 2.0);
  view.clearFocus();  // the frame that shows the focus is drawn over the scene

  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(704, 836));
  int mismatches = 0;
  for (int y = 0; y < 180; ++y)  // the caption, the stage buttons and the board's first row
    for (int x = 0; x < 352; ++x)
      for (int d = 0; d < 4; ++d) mismatches += shown.pixel(2 * x + d % 2, 2 * y + d / 2) != view.Scene().pixel(x, y);
  EXPECT_EQ(mismatches, 0);

  // Half a scene pixel is one device pixel here: 106.5 still lies in the first column.
  QSignalSpy toggled(&view, &BoardView::CellToggled);
  for (const QPointF at : {QPointF(106.5, 127.5), QPointF(107.0, 127.5)}) {
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
  }
  ASSERT_EQ(toggled.count(), 2);
  EXPECT_EQ(toggled.at(0).at(1).toInt(), 1);
  EXPECT_EQ(toggled.at(1).at(1).toInt(), 2);
}

}  // namespace
}  // namespace designer
