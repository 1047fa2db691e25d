// The designer's main window over a real stage file: drawing on the board measures the new pattern
// off the window's thread and the list, the plot and the bar chart follow; undo brings the figures
// back; the set's plot fills in; stages move by drag and by menu; unsaved changes and a file changed
// on disk ask first; commands that read figures wait for them, and the window never searches.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/designer_window.h"
#include "app/merge_dialog.h"
#include "designer_runtime.h"
#include "drawlib/scene_geometry.h"
#include "gameplay/cell_grid.h"
#include "model/model_files.h"
#include "search/push_search.h"

namespace designer {
namespace {

// Searches of these small stages take milliseconds; the wait allows for a loaded machine.
constexpr int kPatienceMilliseconds = 30000;

// One stage: its five rows, a record and a holder.
std::string StageText(int number, const std::array<const char*, 5>& rows, int record, const char* holder) {
  std::string text = "[puzzle_no." + std::to_string(number) + "]\r\n";
  for (int row = 0; row < 5; ++row) text += "data_no." + std::to_string(row + 1) + "=" + rows[row] + "\r\n";
  return text + "clear_count=" + std::to_string(record) + "\r\nname=" + holder + "\r\n";
}

// Four small stages of 3, 2, 4 and 1 pieces; stage 2 is held by someone else, and stage 4's record
// of 1 move cannot be beaten.
const std::string kFourStages = "[ringshift]\r\nmax_number=4\r\n" +
                                StageText(1, {"00000", "00000", "01110", "00000", "00000"}, 9, "Keeper") +
                                StageText(2, {"00000", "01000", "00100", "00000", "00000"}, 9, "Other") +
                                StageText(3, {"00000", "01100", "01100", "00000", "00000"}, 9, "Keeper") +
                                StageText(4, {"00000", "00000", "00100", "00000", "00000"}, 1, "Keeper");

bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kPatienceMilliseconds); }

// Answers the next modal dialog once it shows, from within its own event loop.
class Answer {
 public:
  // Clicks the message box's button of this caption, and keeps the box's text.
  static std::unique_ptr<Answer> Box(const QString& button) {
    return std::make_unique<Answer>([button](QWidget& modal, QString& seen) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      if (box == nullptr) return false;
      seen = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text().remove(QLatin1Char('&')).startsWith(button)) {
          b->click();
          return true;
        }
      ADD_FAILURE() << "no button " << button.toStdString() << " in: " << seen.toStdString();
      box->reject();
      return true;
    });
  }
  // Types this text into the input dialog and confirms it, keeping the text it proposed.
  static std::unique_ptr<Answer> Input(const QString& text) {
    return std::make_unique<Answer>([text](QWidget& modal, QString& seen) {
      auto* dialog = qobject_cast<QInputDialog*>(&modal);
      if (dialog == nullptr) return false;
      seen = dialog->textValue();
      dialog->setTextValue(text);
      dialog->accept();
      return true;
    });
  }

  // Types this text key by key into the input dialog's field and confirms it, keeping what the
  // field took.
  static std::unique_ptr<Answer> Typed(const QString& text) {
    return std::make_unique<Answer>([text](QWidget& modal, QString& seen) {
      auto* dialog = qobject_cast<QInputDialog*>(&modal);
      auto* field = dialog == nullptr ? nullptr : dialog->findChild<QLineEdit*>();
      if (field == nullptr) return false;
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      // Character by character, as a keyboard or an input method hands them in.
      for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, one, Qt::NoModifier);
      }
      seen = field->text();
      dialog->accept();
      return true;
    });
  }

  explicit Answer(std::function<bool(QWidget&, QString&)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && answer_(*modal, seen_)) {
        timer_.stop();
        answered_ = true;
      }
    });
    timer_.start();
  }
  bool Answered() const { return answered_; }
  const QString& Seen() const { return seen_; }

 private:
  std::function<bool(QWidget&, QString&)> answer_;
  QTimer timer_;
  QString seen_;
  bool answered_ = false;
};

class DesignerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.Write("stages.ini", kFourStages);
    window_ = std::make_unique<DesignerWindow>(2);
    // Every signal and answer of the list's model checked as it comes; a fault aborts the test.
    modelTester_ = std::make_unique<QAbstractItemModelTester>(&window_->ListModel(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    window_->show();
    ASSERT_TRUE(window_->Open(QString::fromStdString(files_.Path("stages.ini"))));
  }
  void TearDown() override {
    modelTester_.reset();
    window_.reset();
  }

  const StageSet& Set() const { return *window_->Stages(); }
  QAction& Action(const char* name) { return *window_->findChild<QAction*>(QLatin1String(name)); }
  QString Cell(int stage, StageTableModel::Column column) const {
    return window_->ListModel().index(stage, column).data().toString();
  }
  PushChart& Chart() { return window_->Pane().Chart(); }
  bool ChartShows(const search::Difficulty& d) {
    const QBarSet& bars = Chart().Counts();
    if (Chart().CurrentState() != PushChart::State::Computed || bars.count() != static_cast<int>(d.layerSizes.size()))
      return false;
    for (int i = 0; i < bars.count(); ++i)
      if (bars.at(i) != static_cast<double>(d.layerSizes[static_cast<std::size_t>(i)])) return false;
    return true;
  }
  // The figures of stage `index` as the checker measures them.
  search::Difficulty Measured(int index) const {
    return search::MeasureDifficulty(Set().Goal(index), Set().Dealt(index));
  }
  // Clicks a cell of the board as a user does.
  void ClickCell(int row, int column) {
    const int half = drawlib::kCellSize / 2;
    QTest::mouseClick(&window_->Pane().Board(), Qt::LeftButton, {},
                      QPoint(drawlib::CellLeft(column) + half, drawlib::CellTop(row) + half));
  }
  // Saves and waits for the save to end: whether it saved, or nothing when it never ended.
  std::optional<bool> SaveAndWait() {
    auto saved = std::make_shared<std::optional<bool>>();
    window_->Save([saved](bool done) { *saved = done; });
    WaitFor([&] { return saved->has_value(); });
    return *saved;
  }
  // The order a sort by worst, mean and pieces gives the stages as they stand, by their pieces.
  std::string PiecesSortedByDifficulty() const {
    std::vector<int> order(static_cast<std::size_t>(Set().Count()));
    std::iota(order.begin(), order.end(), 0);
    std::vector<search::Difficulty> figures;
    figures.reserve(order.size());
    for (int i = 0; i < Set().Count(); ++i) figures.push_back(Measured(i));
    std::ranges::stable_sort(order, [&](int a, int b) {
      const search::Difficulty& fa = figures[static_cast<std::size_t>(a)];
      const search::Difficulty& fb = figures[static_cast<std::size_t>(b)];
      return std::tuple(fa.worst, fa.mean, Set().Pieces(a)) < std::tuple(fb.worst, fb.mean, Set().Pieces(b));
    });
    std::string pieces;
    for (const int i : order) pieces += std::to_string(Set().Pieces(i));
    return pieces;
  }
  // The stages by their pieces, in list order.
  std::string PiecesInOrder() const {
    std::string order;
    for (int i = 0; i < Set().Count(); ++i) order += std::to_string(Set().Pieces(i));
    return order;
  }

  ModelFiles files_;
  std::unique_ptr<DesignerWindow> window_;
  std::unique_ptr<QAbstractItemModelTester> modelTester_;
};

TEST_F(DesignerWindowTest, DrawingACellMeasuresTheNewPatternAndUndoBringsTheFiguresBack) {
  const search::Difficulty before = Measured(0);
  ASSERT_TRUE(WaitFor([&] { return ChartShows(before); }));
  EXPECT_EQ(Cell(0, StageTableModel::kWorst), QString::number(before.worst));

  ClickCell(1, 1);  // a fourth piece
  ASSERT_EQ(Set().Pieces(0), 4);
  const search::Difficulty after = Measured(0);
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_EQ(window_->List().currentIndex().row(), 0);
  ASSERT_TRUE(WaitFor([&] { return ChartShows(after); }));
  EXPECT_EQ(Cell(0, StageTableModel::kWorst), QString::number(after.worst));
  EXPECT_EQ(Cell(0, StageTableModel::kDealtShortest), QString::number(*after.from));
  // The dealt scramble's bar is marked once its pushes are known.
  EXPECT_TRUE(WaitFor([&] { return Chart().Counts().isBarSelected(*after.from); }));
  window_->Plot().ApplyPendingUpdates();
  EXPECT_EQ(window_->Plot().Stages()[0].worst, after.worst);
  QCoreApplication::processEvents();
  designer_test::SaveShot(*window_, "designer_window_drawn");

  Action("undo").trigger();
  EXPECT_EQ(Set().Pieces(0), 3);
  EXPECT_TRUE(ChartShows(before));  // known already: no search
  EXPECT_TRUE(Chart().Counts().isBarSelected(*before.from));
  EXPECT_EQ(Cell(0, StageTableModel::kWorst), QString::number(before.worst));
  EXPECT_FALSE(window_->isWindowModified());
  Action("redo").trigger();
  EXPECT_TRUE(ChartShows(after));
}

TEST_F(DesignerWindowTest, ThePlotHoldsOnePointPerStageOnceTheSetIsMeasured) {
  ASSERT_TRUE(WaitFor([&] { return Set().Unmeasured().empty(); }));
  window_->Plot().ApplyPendingUpdates();
  const std::vector<StageFigures>& plotted = window_->Plot().Stages();
  ASSERT_EQ(plotted.size(), static_cast<std::size_t>(Set().Count()));
  for (int i = 0; i < Set().Count(); ++i) {
    const search::Difficulty d = Measured(i);
    const StageFigures& figures = plotted[static_cast<std::size_t>(i)];
    EXPECT_EQ(figures.worst, d.worst) << i;
    EXPECT_EQ(figures.dealt, *d.from) << i;
    EXPECT_EQ(Cell(i, StageTableModel::kMean), QString::number(d.mean, 'f', 2)) << i;
  }
  EXPECT_EQ(Cell(0, StageTableModel::kProblems), QString());
  EXPECT_EQ(Cell(3, StageTableModel::kProblems), QStringLiteral("記録を破れない"));
  // A click on stage 3's worst case selects it.
  DifficultyPlot& plot = window_->Plot();
  const QPointF point = plot.chart()->mapToPosition(QPointF(3, Measured(2).worst));
  QTest::mouseClick(plot.viewport(), Qt::LeftButton, {}, plot.mapFromScene(plot.chart()->mapToScene(point)));
  EXPECT_EQ(window_->SelectedStages(), std::vector<int>{2});
  EXPECT_EQ(window_->Pane().Board().Fields().StageNo, 3);
  QCoreApplication::processEvents();
  designer_test::SaveShot(*window_, "designer_window_measured");
}

// Each case starts from the file as opened: stages of 3, 2, 4 and 1 pieces.
TEST_F(DesignerWindowTest, StagesMoveByDragAndByMenuAndTheSelectionFollows) {
  StageTableModel& model = window_->ListModel();
  const auto drag = [&](const std::vector<int>& rows, int row) {
    QModelIndexList dragged;
    for (const int r : rows) dragged += {model.index(r, 0), model.index(r, StageTableModel::kProblems)};
    std::unique_ptr<QMimeData> data(model.mimeData(dragged));
    // The view removes nothing itself: the move is the set's edit.
    EXPECT_FALSE(model.dropMimeData(data.get(), Qt::MoveAction, row, 0, {}));
  };
  const auto menu = [&](const std::vector<int>& rows, const char* action) {
    window_->SelectStages(rows);
    Action(action).trigger();
  };
  const struct {
    const char* what;
    std::function<void()> move;
    std::string order;
    std::vector<int> selected;
  } kCases[] = {
      {"stages 1 and 2 dragged below stage 4",
       [&] {
         drag({1, 0}, 4);
       },
       "4132",
       {2, 3}},
      {"stage 4 dragged above stage 2", [&] { drag({3}, 1); }, "3124", {1}},
      {"stage 1 dropped past the last row", [&] { drag({0}, -1); }, "2413", {3}},
      {"stage 2 up", [&] { menu({1}, "moveUp"); }, "2341", {0}},
      {"stages 1 and 3 down, each one place",
       [&] {
         menu({0, 2}, "moveDown");
       },
       "2314",
       {1, 3}},
      {"stages 2 and 3 up as a block",
       [&] {
         menu({1, 2}, "moveUp");
       },
       "2431",
       {0, 1}},
  };
  for (const auto& c : kCases) {
    while (Set().CanUndo()) Action("undo").trigger();
    ASSERT_EQ(PiecesInOrder(), "3241");
    c.move();
    EXPECT_EQ(PiecesInOrder(), c.order) << c.what;
    EXPECT_EQ(window_->SelectedStages(), c.selected) << c.what;
    for (int i = 0; i < Set().Count(); ++i)
      EXPECT_EQ(Cell(i, StageTableModel::kPieces), QString(QChar(c.order[static_cast<std::size_t>(i)]))) << c.what;
  }
}

// Keys act where the focus is: on the board on its cells, in the list on its stages.
TEST_F(DesignerWindowTest, KeysOnTheBoardActOnCellsAndInTheListOnStages) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  BoardView& board = window_->Pane().Board();
  board.setFocus();
  board.SetCursorCell({3, 3});  // a goal cell of stage 1
  QTest::keyClick(&board, Qt::Key_Delete);
  EXPECT_EQ(Set().Count(), 4);
  EXPECT_EQ(Set().Pieces(0), 2) << "the cell under the cursor emptied";
  QTest::keyClick(&board, Qt::Key_Delete);  // an empty cell stays empty
  QTest::keyClick(&board, Qt::Key_Insert);
  EXPECT_EQ(Set().Count(), 4);
  EXPECT_EQ(Set().Pieces(0), 2);
  // The arrows move the cursor; Space and Enter draw a goal cell under it.
  QTest::keyClick(&board, Qt::Key_Up);
  QTest::keyClick(&board, Qt::Key_Space);
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClick(&board, Qt::Key_Left);
  QTest::keyClick(&board, Qt::Key_Return);
  EXPECT_EQ(Set().Pieces(0), 4);
  EXPECT_EQ(board.Fields().GoalCells(2, 3), game::kTrue);
  EXPECT_EQ(board.Fields().GoalCells(4, 2), game::kTrue);
  window_->List().setFocus();
  QTest::keyClick(&window_->List(), Qt::Key_Delete);
  EXPECT_EQ(PiecesInOrder(), "241");
}

// Tab leaves the list at once and walks the parts the keyboard acts on in the order they are read;
// Shift+Tab walks back.
TEST_F(DesignerWindowTest, TabWalksTheListTheBoardAndTheClearInTurn) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  ASSERT_TRUE(WaitFor([&] { return window_->Pane().Clear().Player().Loaded(); }));
  StagePane& pane = window_->Pane();
  const auto name = [&](const QWidget* widget) -> QString {
    if (widget == &window_->List()) return QStringLiteral("list");
    if (widget == &pane.Title()) return QStringLiteral("title");
    if (widget == &pane.Board()) return QStringLiteral("board");
    if (widget == &pane.ShowDealt()) return QStringLiteral("dealt");
    if (widget == &pane.Clear().List()) return QStringLiteral("clear");
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) return button->text().section('(', 0, 0);
    return widget == nullptr ? QStringLiteral("nothing") : widget->metaObject()->className();
  };
  const auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    window_->List().setFocus();
    const QModelIndex current = window_->List().currentIndex();
    QStringList seen;
    for (int i = 0; i < 10; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
      seen.append(name(QApplication::focusWidget()));
    }
    EXPECT_EQ(window_->List().currentIndex(), current) << "the list's cursor stays";
    return seen.join(' ');
  };
  const QString forward = QStringLiteral("title board dealt clear 再生 停止 最初から 1手戻す 1手進める list");
  EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier), forward);
  EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ShiftModifier),
            QStringLiteral("1手進める 1手戻す 最初から 停止 再生 clear dealt board title list"));
}

// Alt+1, Alt+2 and Alt+3 take the focus to the list, the board and the clear; F6 and Shift+F6 walk
// those three from wherever the focus is.
TEST_F(DesignerWindowTest, KeysTakeTheFocusToTheListTheBoardAndTheClear) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QWidget& list = window_->List();
  QWidget& board = window_->Pane().Board();
  QWidget& clear = window_->Pane().Clear().List();
  QWidget& dealt = window_->Pane().ShowDealt();
  const struct {
    QWidget* from;
    QKeyCombination key;
    QWidget* to;
  } kCases[] = {
      {&list, Qt::ALT | Qt::Key_2, &board},          {&list, Qt::ALT | Qt::Key_3, &clear},
      {&clear, Qt::ALT | Qt::Key_1, &list},          {&list, QKeyCombination(Qt::Key_F6), &board},
      {&board, QKeyCombination(Qt::Key_F6), &clear}, {&clear, QKeyCombination(Qt::Key_F6), &list},
      {&list, Qt::SHIFT | Qt::Key_F6, &clear},       {&board, Qt::SHIFT | Qt::Key_F6, &list},
      {&dealt, QKeyCombination(Qt::Key_F6), &list},
  };
  for (const auto& c : kCases) {
    c.from->setFocus();
    ASSERT_TRUE(c.from->hasFocus());
    QTest::keyClick(c.from, c.key.key(), c.key.keyboardModifiers());
    EXPECT_TRUE(c.to->hasFocus()) << QKeySequence(c.key).toString().toStdString() << " from "
                                  << c.from->metaObject()->className();
  }
  // The view menu's toggle and the pane's check box are one setting.
  Action("showDealt").trigger();
  EXPECT_TRUE(window_->Pane().ShowDealt().isChecked());
  window_->Pane().ShowDealt().click();
  EXPECT_FALSE(Action("showDealt").isChecked());
}

// Every command is in a menu with an access key of its own in that menu, so that the keyboard
// reaches all of them, and every key the window answers is shown beside its command.
TEST_F(DesignerWindowTest, EveryCommandIsInAMenuWithAnAccessKeyOfItsOwn) {
  const auto accessKey = [](const QString& caption) -> QChar {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
      if (caption[i] != '&') continue;
      if (caption[i + 1] != '&') return caption[i + 1].toUpper();
      ++i;
    }
    return {};
  };
  QList<QAction*> inMenus;
  QSet<QChar> titles;
  for (QAction* title : window_->menuBar()->actions()) {
    const QChar key = accessKey(title->text());
    EXPECT_FALSE(key.isNull()) << "menu " << title->text().toStdString();
    EXPECT_FALSE(titles.contains(key)) << "menu " << title->text().toStdString();
    titles.insert(key);
    ASSERT_NE(title->menu(), nullptr);
    QMap<QChar, QString> keys;
    for (QAction* action : title->menu()->actions()) {
      if (action->isSeparator()) continue;
      inMenus.append(action);
      const QChar actionKey = accessKey(action->text());
      EXPECT_FALSE(actionKey.isNull()) << action->text().toStdString();
      EXPECT_FALSE(keys.contains(actionKey))
          << action->text().toStdString() << " and " << keys.value(actionKey).toStdString();
      keys.insert(actionKey, action->text());
    }
  }
  EXPECT_GE(titles.size(), 4);
  for (const QAction* action : window_->findChildren<QAction*>()) {
    if (action->shortcuts().isEmpty()) continue;
    EXPECT_TRUE(inMenus.contains(action))
        << action->objectName().toStdString() << " " << action->shortcut().toString().toStdString();
  }
}

// The list shows whether it has the focus by its selection's colour, and frames its current row
// either way; the board shows it has the focus by a frame round the scene.
TEST_F(DesignerWindowTest, TheListAndTheBoardShowWhichHasTheFocus) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  StageListView& list = window_->List();
  BoardView& board = window_->Pane().Board();
  window_->SelectStages({0, 2});
  const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
  const QRect current = list.CurrentRowRect();
  ASSERT_EQ(current, list.visualRect(list.model()->index(0, 0))
                         .united(list.visualRect(list.model()->index(0, StageTableModel::kColumnCount - 1))));
  // Points of the rows of stage 1, current, and stage 3, selected: on the row's top edge, and
  // inside it left of the right-aligned number.
  const QRect other = list.visualRect(list.model()->index(2, 0));
  constexpr int kLeft = 6;
  const QPoint selected(kLeft, other.center().y());
  const auto shown = [](QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };

  list.setFocus();
  QCoreApplication::processEvents();
  const QImage listFocused = shown(*list.viewport());
  const QImage boardUnfocused = shown(board);
  designer_test::SaveShot(*window_, "designer_window_list_focused");
  board.setFocus();
  QCoreApplication::processEvents();
  const QImage listUnfocused = shown(*list.viewport());
  const QImage boardFocused = shown(board);
  designer_test::SaveShot(*window_, "designer_window_board_focused");

  EXPECT_EQ(listFocused.pixelColor(selected), highlight);
  EXPECT_NE(listUnfocused.pixelColor(selected), highlight);
  for (const QImage* image : {&listFocused, &listUnfocused}) {
    const QColor inside = image->pixelColor(kLeft, current.center().y());
    EXPECT_NE(image->pixelColor(kLeft, current.top()), inside);
    EXPECT_NE(image->pixelColor(kLeft, current.bottom()), inside);
    EXPECT_EQ(image->pixelColor(kLeft, other.top()), image->pixelColor(selected)) << "only the current row is framed";
  }
  const QRect scene = board.rect();
  for (const QPoint edge : {scene.topLeft(), scene.bottomRight(), QPoint(scene.center().x(), scene.top() + 1),
                            QPoint(scene.left() + 2, scene.center().y())}) {
    EXPECT_EQ(boardFocused.pixelColor(edge), highlight) << edge.x() << "," << edge.y();
    EXPECT_EQ(boardUnfocused.pixel(edge), board.Scene().pixel(edge)) << edge.x() << "," << edge.y();
  }
  // Inside the frame, the scene as it is.
  const QRect inside = scene.adjusted(3, 3, -3, -3);
  EXPECT_EQ(boardFocused.copy(inside), boardUnfocused.copy(inside));
}

// Each column of the list, the check box, the plot and the bar chart say what they show.
TEST_F(DesignerWindowTest, TheListsColumnsAndTheChartsSayWhatTheyShow) {
  QSet<QString> tips;
  for (int column = 0; column < StageTableModel::kColumnCount; ++column) {
    const QString tip = window_->ListModel().headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    EXPECT_FALSE(tip.isEmpty()) << column;
    tips.insert(tip);
  }
  EXPECT_EQ(tips.size(), StageTableModel::kColumnCount) << "one sentence per column";
  for (const QWidget* widget :
       std::initializer_list<const QWidget*>{&window_->Pane().ShowDealt(), &window_->Plot(), &window_->Pane().Chart()})
    EXPECT_FALSE(widget->toolTip().isEmpty()) << widget->metaObject()->className();
}

// However the list's current row moved, the stage the board shows is the selection, and the
// commands say so and act on it.
TEST_F(DesignerWindowTest, CommandsActOnTheStageTheBoardShows) {
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTableView& list = window_->List();
  list.setFocus();
  const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    const QRect cell = list.visualRect(window_->ListModel().index(row, StageTableModel::kNumber));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, cell.center());
  };
  const struct {
    const char* what;
    std::function<void()> move;
    int shown;
    std::string afterDelete;
  } kCases[] = {
      {"Ctrl+Down", [&] { QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier); }, 1, "341"},
      {"Ctrl+End", [&] { QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier); }, 3, "324"},
      {"Ctrl+click on the stage shown",
       [&] {
         click(2, Qt::ControlModifier);
         click(0, Qt::ControlModifier);
       },
       2, "321"},
  };
  for (const auto& c : kCases) {
    while (Set().CanUndo()) Action("undo").trigger();
    window_->SelectStages({0});
    c.move();
    QCoreApplication::processEvents();
    EXPECT_EQ(window_->Pane().Board().Fields().StageNo, c.shown + 1) << c.what;
    EXPECT_EQ(window_->SelectedStages(), std::vector<int>{c.shown}) << c.what;
    const QString named = QStringLiteral("ステージ%1）").arg(c.shown + 1);
    EXPECT_TRUE(Action("delete").text().contains(named)) << c.what << ": " << Action("delete").text().toStdString();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(PiecesInOrder(), c.afterDelete) << c.what;
  }
}

TEST_F(DesignerWindowTest, UnsavedChangesAskBeforeClosing) {
  const struct {
    const char* button;
    bool closes;
    bool saved;
  } kCases[] = {{"キャンセル", false, false}, {"保存しない", true, false}, {"保存", true, true}};
  for (const auto& c : kCases) {
    files_.Write("stages.ini", kFourStages);
    modelTester_.reset();
    window_ = std::make_unique<DesignerWindow>(2);
    window_->show();
    ASSERT_TRUE(window_->Open(QString::fromStdString(files_.Path("stages.ini"))));
    EXPECT_TRUE(window_->close()) << "nothing changed yet: no question";
    window_->show();
    ClickCell(5, 5);
    const auto answer = Answer::Box(QString::fromUtf8(c.button));
    const bool closedAtOnce = window_->close();
    // The new pattern's record needs its worst case: the save, and the close, wait for it.
    if (c.saved)
      EXPECT_TRUE(WaitFor([&] { return !window_->isVisible(); })) << c.button;
    else
      EXPECT_EQ(closedAtOnce, c.closes) << c.button;
    EXPECT_TRUE(answer->Answered()) << c.button;
    EXPECT_TRUE(answer->Seen().contains(QStringLiteral("stages.ini"))) << answer->Seen().toStdString();
    EXPECT_EQ(window_->isVisible(), !c.closes) << c.button;
    EXPECT_EQ(files_.Read("stages.ini") != kFourStages, c.saved) << c.button;
    EXPECT_EQ(window_->isWindowModified(), !c.saved) << c.button;
  }
}

TEST_F(DesignerWindowTest, AFileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
  ClickCell(5, 5);
  const std::string elsewhere = kFourStages + "; changed by another program\r\n";
  files_.Write("stages.ini", elsewhere);
  {
    const auto answer = Answer::Box(QStringLiteral("キャンセル"));
    EXPECT_EQ(SaveAndWait(), false);
    EXPECT_TRUE(answer->Seen().contains(QStringLiteral("変更されています"))) << answer->Seen().toStdString();
    EXPECT_EQ(files_.Read("stages.ini"), elsewhere);
    EXPECT_TRUE(window_->isWindowModified());
  }
  const auto answer = Answer::Box(QStringLiteral("上書き"));
  EXPECT_EQ(SaveAndWait(), true);
  EXPECT_NE(files_.Read("stages.ini").find("data_no.5=00001"), std::string::npos);
  EXPECT_FALSE(window_->isWindowModified());
}

// Stage 3's record beaten on disk, as the game stores it, while the designer draws on stage 1.
const std::string kRecordOnDisk = [] {
  std::string text = kFourStages;
  const std::string record = "clear_count=9\r\nname=Keeper\r\n";
  const std::size_t stage3 = text.find("[puzzle_no.3]");
  text.replace(text.find(record, stage3), record.size(), "clear_count=4\r\nname=Player\r\n");
  return text;
}();

// A save over a file changed on disk takes in what changed there beside the designer's edit, as one
// step undone alone; the status bar says the file changed until it is saved.
TEST_F(DesignerWindowTest, ASaveOverAFileChangedOnDiskTakesInWhatChangedThere) {
  ClickCell(5, 5);
  files_.Write("stages.ini", kRecordOnDisk);
  // Coming back to the window, the change is noticed.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  const auto* notice = window_->findChild<QLabel*>(QStringLiteral("diskChanged"));
  EXPECT_TRUE(notice->isVisibleTo(window_.get()));

  const auto answer = Answer::Box(QStringLiteral("取り込んで保存"));
  EXPECT_EQ(SaveAndWait(), true);
  const std::string saved = files_.Read("stages.ini");
  EXPECT_NE(saved.find("data_no.5=00001"), std::string::npos) << saved;
  EXPECT_NE(saved.find("clear_count=4\r\nname=Player"), std::string::npos) << saved;
  EXPECT_EQ(Cell(2, StageTableModel::kHolder), QStringLiteral("Player"));
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_FALSE(notice->isVisibleTo(window_.get()));

  Action("undo").trigger();
  EXPECT_EQ(Cell(2, StageTableModel::kHolder), QStringLiteral("Keeper"));
  EXPECT_TRUE(window_->isWindowModified());
  EXPECT_EQ(Set().Goal(0) & CellBit(5, 5), CellBit(5, 5)) << "the drawing stays";
}

// Where both changed the same stage, the user chooses whose stands.
TEST_F(DesignerWindowTest, AStageChangedOnBothSidesIsAskedAbout) {
  for (const Side side : {Side::kTheirs, Side::kMine}) {
    files_.Write("stages.ini", kFourStages);
    ASSERT_TRUE(window_->Open(QString::fromStdString(files_.Path("stages.ini"))));
    ClickCell(5, 5);
    std::string onDisk = kFourStages;
    onDisk.replace(onDisk.find("clear_count=9"), 13, "clear_count=3");
    files_.Write("stages.ini", onDisk);
    const auto merge = Answer::Box(QStringLiteral("取り込んで保存"));
    const auto choose = std::make_unique<Answer>([side](QWidget& modal, QString& seen) {
      auto* dialog = qobject_cast<MergeDialog*>(&modal);
      if (dialog == nullptr) return false;
      seen = dialog->findChild<QTableWidget*>()->item(0, 0)->text();
      dialog->DecideAll(side);
      dialog->accept();
      return true;
    });
    EXPECT_EQ(SaveAndWait(), true);
    EXPECT_EQ(choose->Seen(), QStringLiteral("ステージ1"));
    const std::string saved = files_.Read("stages.ini");
    EXPECT_EQ(saved.find("data_no.5=00001") != std::string::npos, side == Side::kMine) << saved;
    if (side == Side::kTheirs) {
      EXPECT_EQ(saved, onDisk);
    }
    EXPECT_FALSE(window_->isWindowModified());
  }
}

// Reading the file again asks first while there are unsaved edits.
TEST_F(DesignerWindowTest, ReloadReadsTheFileAgainAskingFirstAboutUnsavedEdits) {
  window_->SelectStages({2});
  ClickCell(5, 5);
  files_.Write("stages.ini", kRecordOnDisk);
  {
    const auto answer = Answer::Box(QStringLiteral("キャンセル"));
    Action("reload").trigger();
    EXPECT_TRUE(answer->Answered());
    EXPECT_TRUE(window_->isWindowModified());
  }
  const auto answer = Answer::Box(QStringLiteral("読み直す"));
  Action("reload").trigger();
  EXPECT_TRUE(answer->Answered());
  EXPECT_FALSE(window_->isWindowModified());
  EXPECT_EQ(Cell(2, StageTableModel::kHolder), QStringLiteral("Player"));
  EXPECT_EQ(window_->SelectedStages(), std::vector<int>{2}) << "the stage shown stays";
  EXPECT_FALSE(window_->findChild<QLabel*>(QStringLiteral("diskChanged"))->isVisibleTo(window_.get()));
}

TEST_F(DesignerWindowTest, AFileThatCannotBeReadIsSaidSoAndOpensNothing) {
  ClickCell(5, 5);
  for (const std::string& name : {std::string("missing.ini"), std::string("folder")}) {
    if (name == "folder") std::filesystem::create_directory(files_.Path(name));
    const auto answer = Answer::Box(QStringLiteral("OK"));
    EXPECT_FALSE(window_->Open(QString::fromStdString(files_.Path(name))));
    EXPECT_TRUE(answer->Seen().contains(QString::fromStdString(name))) << answer->Seen().toStdString();
    EXPECT_EQ(Set().File(), files_.Path("stages.ini"));
    EXPECT_TRUE(Set().Modified()) << "the drawing is still there, unsaved";
  }
}

TEST_F(DesignerWindowTest, StartingRecordsAreTheWorstPlusOneHeldByTheNameGiven) {
  ASSERT_TRUE(WaitFor([&] { return Set().Unmeasured().empty(); }));
  window_->SelectStages({1, 2});
  {
    const auto answer = Answer::Input(QStringLiteral("Designer"));
    Action("records").trigger();
    EXPECT_EQ(answer->Seen(), QStringLiteral("Keeper")) << "the name most stages are held by";
  }
  for (const int i : {1, 2}) {
    EXPECT_EQ(Cell(i, StageTableModel::kRecord), QString::number(Measured(i).worst + 1)) << i;
    EXPECT_EQ(Cell(i, StageTableModel::kHolder), QStringLiteral("Designer")) << i;
  }
  EXPECT_EQ(Cell(0, StageTableModel::kHolder), QStringLiteral("Keeper"));
  window_->SelectStages({0});
  const auto answer = Answer::Input(QStringLiteral("Designer"));
  Action("records").trigger();
  EXPECT_EQ(answer->Seen(), QStringLiteral("Designer")) << "the name used last";
}

// The open file's whole path is in the status bar; the title's mark of unsaved changes goes once
// the edits are undone back to what was saved; Save As starts in the open file's folder.
TEST_F(DesignerWindowTest, TheOpenFilesPathAndItsUnsavedChangesAreShown) {
  EXPECT_EQ(window_->findChild<QLabel*>(QStringLiteral("path"))->text(),
            QString::fromStdString(files_.Path("stages.ini")));
  ClickCell(5, 5);
  EXPECT_TRUE(window_->isWindowModified());
  Action("undo").trigger();
  EXPECT_FALSE(window_->isWindowModified());
  const auto answer = std::make_unique<Answer>([](QWidget& modal, QString& seen) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    if (dialog == nullptr) return false;
    seen = dialog->directory().absolutePath();
    dialog->reject();
    return true;
  });
  Action("saveAs").trigger();
  EXPECT_EQ(answer->Seen().toStdString(), std::filesystem::path(files_.Path("stages.ini")).parent_path().string());
}

TEST_F(DesignerWindowTest, HelpShowsTheManualsSectionOnTheDesignerAndTheAboutBoxItsVersion) {
  const auto help = std::make_unique<Answer>([](QWidget& modal, QString& seen) {
    if (modal.objectName() != QStringLiteral("help")) return false;
    seen = modal.findChild<QTextBrowser*>()->toPlainText();
    qobject_cast<QDialog*>(&modal)->reject();
    return true;
  });
  Action("help").trigger();
  EXPECT_TRUE(help->Answered());
  EXPECT_TRUE(help->Seen().startsWith(QStringLiteral("ringshift-designer draws the stages")))
      << help->Seen().toStdString();
  EXPECT_EQ(Action("help").shortcut(), QKeySequence(QKeySequence::HelpContents));

  const auto about = Answer::Box(QStringLiteral("OK"));
  Action("about").trigger();
  EXPECT_TRUE(about->Answered());
  EXPECT_TRUE(about->Seen().contains(QStringLiteral(RINGSHIFT_VERSION))) << about->Seen().toStdString();
}

// A title, record or holder typed in the list is an edit of the set, undone as every edit is; what
// the set cannot hold is said so, naming the stage, and changes nothing.
TEST_F(DesignerWindowTest, TheListsTitleRecordAndHolderAreEditsThatUndo) {
  StageTableModel& model = window_->ListModel();
  for (const int column : {StageTableModel::kTitle, StageTableModel::kRecord, StageTableModel::kHolder})
    EXPECT_TRUE(model.flags(model.index(1, column)) & Qt::ItemIsEditable) << column;
  EXPECT_FALSE(model.flags(model.index(1, StageTableModel::kPieces)) & Qt::ItemIsEditable);
  const struct {
    StageTableModel::Column column;
    QVariant value;
    QString shown;
  } kEdits[] = {
      {StageTableModel::kTitle, QStringLiteral(" 斜め "), QStringLiteral("斜め")},
      {StageTableModel::kRecord, 5, QStringLiteral("5")},
      {StageTableModel::kHolder, QStringLiteral("霧の番人"), QStringLiteral("霧の番人")},
  };
  for (const auto& edit : kEdits) {
    EXPECT_TRUE(model.setData(model.index(1, edit.column), edit.value, Qt::EditRole));
    EXPECT_EQ(Cell(1, edit.column), edit.shown);
  }
  EXPECT_EQ(window_->Pane().Title().text(), QStringLiteral("斜め"));
  EXPECT_EQ(window_->SelectedStages(), std::vector<int>{1});
  const struct {
    StageTableModel::Column column;
    QVariant value;
    QString said;
  } kRefused[] = {
      {StageTableModel::kRecord, 0, QStringLiteral("ステージ2の記録は 1 から 32767 まで")},
      {StageTableModel::kRecord, QStringLiteral("many"), QStringLiteral("ステージ2の記録は")},
      {StageTableModel::kHolder, QStringLiteral("霧の番人と長い長い名"), QStringLiteral("ステージ2の記録の保持者名は")},
      {StageTableModel::kTitle, QStringLiteral("smile \U0001F600"),
       QStringLiteral("ステージ2のタイトルに、シフト JIS")},
  };
  const std::uint64_t revision = Set().Revision();
  for (const auto& refused : kRefused) {
    const auto answer = Answer::Box(QStringLiteral("OK"));
    model.setData(model.index(1, refused.column), refused.value, Qt::EditRole);
    EXPECT_TRUE(answer->Seen().startsWith(refused.said)) << answer->Seen().toStdString();
  }
  EXPECT_EQ(Set().Revision(), revision);
  for (const auto& edit : kEdits) {
    (void)edit;
    Action("undo").trigger();
  }
  EXPECT_EQ(Cell(1, StageTableModel::kTitle), QString());
  EXPECT_EQ(Cell(1, StageTableModel::kRecord), QStringLiteral("9"));
  EXPECT_EQ(Cell(1, StageTableModel::kHolder), QStringLiteral("Other"));
  EXPECT_FALSE(window_->isWindowModified());
}

// The list's editors and the pane's title take, as they are typed, only what the set can hold.
TEST_F(DesignerWindowTest, FieldsTakeOnlyWhatTheSetCanHoldAsTheyAreTyped) {
  const auto type = [](QWidget* field, const QString& text) {
    for (const char32_t character : text.toUcs4()) {
      const QString one = QString::fromUcs4(&character, 1);
      QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, one, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, one, Qt::NoModifier);
    }
  };
  QTableView& list = window_->List();
  // Each edit re-measures; an editor is opened once the figures stand still.
  const auto settled = [&] { return WaitFor([&] { return Set().Unmeasured().empty(); }); };
  const struct {
    StageTableModel::Column column;
    QString typed;
    QString taken;
  } kCases[] = {
      {StageTableModel::kHolder, QStringLiteral("0123456789abcdefXYZ"), QStringLiteral("0123456789abcdef")},
      {StageTableModel::kTitle, QStringLiteral("かぎ \U0001F600（3個）"), QStringLiteral("かぎ （3個）")},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(settled());
    const QModelIndex index = window_->ListModel().index(2, c.column);
    list.setCurrentIndex(index);
    list.edit(index);
    auto* editor = qobject_cast<QLineEdit*>(list.indexWidget(index));
    if (editor == nullptr) editor = list.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << c.column;
    editor->selectAll();
    type(editor, c.typed);
    EXPECT_EQ(editor->text(), c.taken);
    const QPointer<QLineEdit> closing(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return Cell(2, c.column) == c.taken; })) << c.taken.toStdString();
    EXPECT_TRUE(WaitFor([&] { return closing.isNull(); })) << "the editor closes";
  }
  const QModelIndex record = window_->ListModel().index(2, StageTableModel::kRecord);
  list.edit(record);
  const auto* moves = list.viewport()->findChild<QSpinBox*>();
  ASSERT_NE(moves, nullptr);
  EXPECT_EQ(moves->minimum(), 1);
  EXPECT_EQ(moves->maximum(), StageSet::kMostMoves);
  list.closePersistentEditor(record);

  // The pane's title, set once its typing ends, and undone by the menu.
  window_->SelectStages({3});
  QLineEdit& title = window_->Pane().Title();
  title.selectAll();
  type(&title, QStringLiteral("一つ \U0001F600"));
  EXPECT_EQ(title.text(), QStringLiteral("一つ "));
  QTest::keyClick(&title, Qt::Key_Return);
  EXPECT_EQ(Set().Title(3), "一つ");
  EXPECT_EQ(Cell(3, StageTableModel::kTitle), QStringLiteral("一つ"));
  Action("undo").trigger();
  EXPECT_EQ(title.text(), QString());
}

// F5 plays the stage shown in the game, alone, in a configuration folder of its own: the user's file
// is left as it is, and the pane shows the clear of the scramble the game deals a first stage.
TEST_F(DesignerWindowTest, PlayingAStageGivesTheGameItAloneAndShowsTheClearOfItsDeal) {
  const std::string out = files_.Path("played.ini");
  files_.Write("game", "#!/bin/sh\ncp \"$XDG_CONFIG_HOME/ringshift/ringshift.ini\" " + out + "\n");
  std::filesystem::permissions(files_.Path("game"), std::filesystem::perms::owner_all);
  window_->Game().SetProgram(QString::fromStdString(files_.Path("game")));
  window_->SelectStages({2});
  ASSERT_NE(Set().DealtAsFirst(2), Set().Dealt(2)) << "the stage is dealt otherwise third than first";
  QAction& play = Action("play");
  EXPECT_EQ(play.shortcut(), QKeySequence(Qt::Key_F5));
  play.trigger();
  ASSERT_TRUE(WaitFor([&] { return !window_->Game().Running(); }));
  EXPECT_EQ(files_.Read("played.ini"), Set().PlayText(2));
  EXPECT_EQ(files_.Read("stages.ini"), kFourStages);
  EXPECT_EQ(window_->Pane().Board().Fields().StageNo, 1);
  const FiguresRequest dealt{Set().Goal(2), Set().DealtAsFirst(2)};
  ASSERT_TRUE(WaitFor([&] { return Set().ShortestFrom(dealt).has_value(); }));
  const auto pushes = static_cast<int>(search::ShortestPushes(dealt.from, dealt.goal).size());
  EXPECT_TRUE(WaitFor([&] { return window_->Pane().Clear().List().count() == pushes; }));
}

// Results reach the window only through its event loop, so right after opening nothing is measured:
// a sort asked for then waits for the figures it reads, with its progress in the status bar, and
// sorts once they are measured; the list and the plot say what is not measured yet.
TEST_F(DesignerWindowTest, ASortWaitsForTheFiguresItReadsThenSorts) {
  ASSERT_EQ(Set().FiguresOf(0), nullptr);
  window_->SelectStages({0, 1, 2, 3});
  Action("sort").trigger();
  EXPECT_EQ(PiecesInOrder(), "3241") << "sorted on figures it does not have";
  EXPECT_TRUE(window_->Coordinator().Waiting());
  const auto* progress = window_->statusBar()->findChild<QProgressBar*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisibleTo(window_.get()));
  EXPECT_EQ(progress->maximum(), 4);
  EXPECT_EQ(Cell(1, StageTableModel::kWorst), QStringLiteral("…"));
  EXPECT_EQ(Cell(1, StageTableModel::kProblems), QStringLiteral("記録は未測定"));
  EXPECT_EQ(window_->Plot().chart()->title(), QStringLiteral("未測定 4 ステージ"));

  ASSERT_TRUE(WaitFor([&] { return !window_->Coordinator().Waiting(); }));
  EXPECT_EQ(PiecesInOrder(), PiecesSortedByDifficulty());
  EXPECT_NE(PiecesInOrder(), "3241");
  EXPECT_EQ(window_->SelectedStages(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(progress->isVisibleTo(window_.get()));
  Action("undo").trigger();
  EXPECT_EQ(PiecesInOrder(), "3241");
}

// A waiting command is cancelled by Esc, by its button, or by an edit of the stages it was asked
// of; it never runs later. Each case draws stage 1 anew (a fourth piece in another cell), so that
// its figures are not known when the sort is asked for.
TEST_F(DesignerWindowTest, ACommandWaitingForFiguresIsCancelledByEscOrAnEdit) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  const struct {
    const char* what;
    int column;
    std::function<void()> cancel;
    std::string order;
  } kCases[] = {
      {"Esc", 1, [&] { QTest::keyClick(&window_->List(), Qt::Key_Escape); }, "4241"},
      {"the button", 5,
       [&] {
         for (QPushButton* button : window_->statusBar()->findChildren<QPushButton*>())
           if (button->isVisibleTo(window_.get())) button->click();
       },
       "4241"},
      {"a drawing", 2, [&] { ClickCell(5, 5); }, "5241"},
  };
  for (const auto& c : kCases) {
    while (Set().CanUndo()) Action("undo").trigger();
    window_->SelectStages({0, 1, 2, 3});
    ClickCell(1, c.column);
    ASSERT_EQ(Set().FiguresOf(0), nullptr) << c.what;
    Action("sort").trigger();
    ASSERT_TRUE(window_->Coordinator().Waiting()) << c.what;
    c.cancel();
    EXPECT_FALSE(window_->Coordinator().Waiting()) << c.what;
    ASSERT_TRUE(WaitFor([&] { return Set().Unmeasured().empty(); })) << c.what;
    QTest::qWait(2 * SetMeasurer::kBatchMilliseconds);
    EXPECT_EQ(PiecesInOrder(), c.order) << c.what;
  }
}

// A save never searches on the window's thread: right after a drawing the new pattern's worst case
// is not known, the save waits for the measuring threads, and writes the record it follows.
TEST_F(DesignerWindowTest, ASaveWaitsForTheFiguresItsRecordsFollowOffTheWindowsThread) {
  ClickCell(5, 5);
  ASSERT_EQ(Set().FiguresOf(0), nullptr);
  auto saved = std::make_shared<std::optional<bool>>();
  window_->Save([saved](bool done) { *saved = done; });
  EXPECT_FALSE(saved->has_value());
  EXPECT_EQ(Set().FiguresOf(0), nullptr) << "the window measured the record itself";
  EXPECT_EQ(files_.Read("stages.ini"), kFourStages);
  ASSERT_TRUE(WaitFor([&] { return saved->has_value(); }));
  EXPECT_TRUE(**saved);
  const std::string text = files_.Read("stages.ini");
  EXPECT_NE(text.find("data_no.5=00001\r\nclear_count=" + std::to_string(Measured(0).worst + 1) + "\r\nname=Keeper"),
            std::string::npos)
      << text;
  EXPECT_FALSE(window_->isWindowModified());
}

// A sort and a save asked for right after opening: the sort waits for its figures, the save after
// it, and the file holds the stages sorted.
TEST_F(DesignerWindowTest, ASortAndASaveRightAfterOpeningRunInTurn) {
  ASSERT_EQ(Set().FiguresOf(0), nullptr);
  window_->SelectStages({0, 1, 2, 3});
  Action("sort").trigger();
  EXPECT_EQ(PiecesInOrder(), "3241") << "sorted on figures it does not have";
  EXPECT_EQ(SaveAndWait(), true);
  const std::string sorted = PiecesSortedByDifficulty();
  EXPECT_EQ(PiecesInOrder(), sorted);
  const OpenResult saved = StageSet::Open(files_.Path("stages.ini"));
  ASSERT_TRUE(saved.set);
  std::string order;
  for (int i = 0; i < saved.set->Count(); ++i) order += std::to_string(saved.set->Pieces(i));
  EXPECT_EQ(order, sorted);
  EXPECT_FALSE(window_->isWindowModified());
}

// Starting records and a save asked for at once: both wait, in order, and the file holds the records.
TEST_F(DesignerWindowTest, StartingRecordsAndASaveAskedForAtOnceRunInTurn) {
  window_->SelectStages({0, 1, 2, 3});
  {
    const auto answer = Answer::Input(QStringLiteral("Designer"));
    Action("records").trigger();
  }
  EXPECT_EQ(SaveAndWait(), true);
  const OpenResult saved = StageSet::Open(files_.Path("stages.ini"));
  ASSERT_TRUE(saved.set);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(saved.set->Record(i).best, Measured(i).worst + 1) << i;
    EXPECT_EQ(saved.set->Record(i).name, "Designer") << i;
  }
}

// A name is checked as it is typed: what the game's name box or the file could not hold is not
// taken.
TEST_F(DesignerWindowTest, AHoldersNameTakesOnlyWhatTheGameCanHold) {
  window_->SelectStages({1});
  const struct {
    QString typed;
    QString taken;
  } kCases[] = {
      {QStringLiteral("0123456789abcdefXYZ"), QStringLiteral("0123456789abcdef")},
      {QStringLiteral("caf\u00e9 \U0001F600ok"), QStringLiteral("caf ok")},
      {QStringLiteral("霧の番人と長い長い名前"), QStringLiteral("霧の番人と長い長い")},
  };
  for (const auto& c : kCases) {
    const auto answer = Answer::Typed(c.typed);
    Action("records").trigger();
    EXPECT_EQ(answer->Seen(), c.taken);
    // The records are set once the stage's worst case is measured.
    EXPECT_TRUE(WaitFor([&] { return Cell(1, StageTableModel::kHolder) == c.taken; })) << c.taken.toStdString();
  }
}

// A new stage is held by the set's usual holder from the start.
TEST_F(DesignerWindowTest, ANewStageIsHeldByTheUsualHolder) {
  window_->SelectStages({3});
  Action("add").trigger();
  ASSERT_EQ(Set().Count(), 5);
  EXPECT_EQ(window_->SelectedStages(), std::vector<int>{4});
  EXPECT_EQ(Cell(4, StageTableModel::kHolder), QStringLiteral("Keeper"));
  ASSERT_TRUE(WaitFor([&] { return Set().Unmeasured().empty(); }));
  EXPECT_EQ(Cell(4, StageTableModel::kRecord), QStringLiteral("1"));
}

// A set with stages the checker rejects is saved only once the user says so.
TEST_F(DesignerWindowTest, SavingUnplayableStagesAsksFirst) {
  window_->SelectStages({3});
  ClickCell(3, 3);  // stage 4 loses its only piece
  {
    const auto answer = Answer::Box(QStringLiteral("キャンセル"));
    EXPECT_EQ(SaveAndWait(), false);
    EXPECT_TRUE(answer->Seen().contains(QStringLiteral("ステージ4"))) << answer->Seen().toStdString();
    EXPECT_EQ(files_.Read("stages.ini"), kFourStages);
  }
  const auto answer = Answer::Box(QStringLiteral("保存する"));
  EXPECT_EQ(SaveAndWait(), true);
  EXPECT_NE(files_.Read("stages.ini"), kFourStages);
  EXPECT_FALSE(window_->isWindowModified());
}

TEST(DesignerWindowProblems, TheCheckersProblemsAreSaidInWords) {
  ModelFiles files;
  const auto rows = [](const char* first, const char* rest) {
    std::string text = std::string("data_no.1=") + first + "\r\n";
    if (rest != nullptr)
      for (int row = 2; row <= 5; ++row) text += "data_no." + std::to_string(row) + "=" + rest + "\r\n";
    return text;
  };
  const std::string text =
      "[ringshift]\r\nmax_number=6\r\n"
      "[puzzle_no.1]\r\n" +
      rows("01110", "00000") +
      "clear_count=9\r\n"
      "[puzzle_no.2]\r\n" +
      rows("11000", nullptr) +
      "clear_count=9\r\n"
      "[puzzle_no.3]\r\ndata_no.1=00000\r\ndata_no.2=00111\r\ndata_no.3=00000\r\n"
      "data_no.4=00000\r\ndata_no.5=00000\r\nclear_count=9\r\n"
      "[puzzle_no.4]\r\n" +
      rows("11111", "11111") +
      "clear_count=9\r\n"
      "[puzzle_no.5]\r\n" +
      rows("1a1", "00000") +
      "clear_count=1\r\n"
      "[puzzle_no.6]\r\ndata_no.1=1000001\r\ndata_no.2=01000\r\ndata_no.3=00000\r\n"
      "data_no.4=00000\r\ndata_no.5=00000\r\nclear_count=9\r\n";
  files.Write("problems.ini", text);
  DesignerWindow window(2);
  ASSERT_TRUE(window.Open(QString::fromStdString(files.Path("problems.ini"))));
  ASSERT_TRUE(WaitFor([&] { return window.Stages()->Unmeasured().empty(); }));
  const char* const kProblems[] = {
      "ステージ3と同じ",
      "2・3・4・5行目（なし）",
      "ステージ1と同じ",
      "どのマスも同じで崩せない",
      "1行目（5文字未満・数字以外）、記録を破れない",
      "1行目（6文字以上）",
  };
  for (int stage = 0; stage < 6; ++stage)
    EXPECT_EQ(window.ListModel().index(stage, StageTableModel::kProblems).data().toString(),
              QString::fromUtf8(kProblems[stage]))
        << stage + 1;
  // The stage that cannot be scrambled is said so in the same words by the list, the bar chart and
  // the clear's list.
  window.SelectStages({3});
  EXPECT_EQ(window.Pane().Chart().Caption(), QString::fromUtf8(kProblems[3]));
  ASSERT_EQ(window.Pane().Clear().List().count(), 1);
  EXPECT_EQ(window.Pane().Clear().List().item(0)->text(), QString::fromUtf8(kProblems[3]));
}

// Figures that arrive while a field of the list is being typed leave its editor open.
TEST_F(DesignerWindowTest, AnEditorInTheListStaysOpenWhileFiguresArrive) {
  QTableView& list = window_->List();
  ASSERT_FALSE(Set().Unmeasured().empty());
  const QModelIndex index = window_->ListModel().index(2, StageTableModel::kTitle);
  list.setCurrentIndex(index);
  list.edit(index);
  auto* editor = list.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  const QPointer<QLineEdit> open(editor);
  ASSERT_TRUE(WaitFor([&] { return Set().Unmeasured().empty(); }));
  QCoreApplication::processEvents();
  ASSERT_FALSE(open.isNull());
  EXPECT_TRUE(open->isVisible());
}

}  // namespace
}  // namespace designer
