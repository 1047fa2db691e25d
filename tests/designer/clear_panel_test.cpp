// The clear beside the board, driven as a user does: a click on a push shows the board after it,
// and the step buttons go one push back and on from there.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "app/board_view.h"
#include "app/clear_panel.h"
#include "gameplay/board.h"
#include "search/board_bits.h"
#include "search/push_search.h"

namespace designer {
namespace {

// Looks up a push button by its exact caption and throws with that caption if none matches, so a
// renamed button fails the test; the EXPECT_NO_THROW below relies on this to see a caption change.
QPushButton& Button(ClearPanel& panel, const char* caption) {
  for (QPushButton* button : panel.findChildren<QPushButton*>())
    if (button->text() == QString::fromUtf8(caption)) return *button;
  throw std::runtime_error(caption);
}

TEST(ClearPanel, AClickOnAPushShowsTheBoardAfterItAndTheStepsGoOnFromThere) {
  constexpr search::BoardBits kGoal = 0b01110 << 10;
  const search::BoardBits dealt = search::Pushed(search::Pushed(search::Pushed(kGoal, 2), 7), 13);
  // The clear under test is the shortest one; at least two pushes are needed so that stepping both
  // back and on has room.
  const std::vector<std::int16_t> pushes = search::ShortestPushes(dealt, kGoal);
  ASSERT_GE(pushes.size(), 2u);
  // after[k] is the board once k pushes are done, so after[0] is the dealt board and the vector
  // holds pushes.size() + 1 boards.
  std::vector<search::BoardBits> after{dealt};
  for (const std::int16_t push : pushes) after.push_back(search::Pushed(after.back(), push));

  BoardView board;
  ClearPanel panel(board);
  game::Form1Fields start;
  game::ResetBoard(start);
  start.GoalCells = search::GridOf(kGoal);
  start.BoardCells = search::GridOf(dealt);
  panel.Load(start, pushes);
  panel.show();
  const auto shows = [&](std::size_t pushesDone) {
    return board.Fields().BoardCells == search::GridOf(after[pushesDone]);
  };

  QListWidget& list = panel.List();
  // Row 1 is the second push, so a click on it shows the board after two pushes.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
  EXPECT_TRUE(shows(2));
  list.setCurrentRow(0);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_TRUE(shows(1));
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Enter);
  EXPECT_TRUE(shows(2));
  Button(panel, "1手戻す(&B)").click();
  EXPECT_TRUE(shows(1));
  // The second click reaches the start and the third is held there, so both leave the board after
  // no pushes.
  Button(panel, "1手戻す(&B)").click();
  Button(panel, "1手戻す(&B)").click();
  EXPECT_TRUE(shows(0));
  // Stepping on is held at the last push, and it does not start playing.
  for (int i = 0; i < 5; ++i) Button(panel, "1手進める(&N)").click();
  EXPECT_TRUE(shows(pushes.size()));
  EXPECT_FALSE(panel.Player().Playing());

  // The menu's commands are the buttons': the same step, and the same caption and state.
  const QList<QAction*> commands = panel.Commands();
  ASSERT_EQ(commands.size(), 5);
  // Command 3 steps one push back, as the back button does.
  commands[3]->trigger();
  EXPECT_TRUE(shows(pushes.size() - 1));
  // Command 0 starts playing, and both its text and the button's caption turn to the pause
  // caption.
  commands[0]->trigger();
  EXPECT_TRUE(panel.Player().Playing());
  EXPECT_EQ(commands[0]->text(), QStringLiteral("一時停止(&P)"));
  EXPECT_NO_THROW(Button(panel, "一時停止(&P)"));
  panel.ShowWithout(QStringLiteral("探索中…"));
  for (const QAction* command : commands) EXPECT_FALSE(command->isEnabled()) << command->text().toStdString();
  for (const QPushButton* button : panel.findChildren<QPushButton*>())
    EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
}

}  // namespace
}  // namespace designer
