// The main window driven through its handlers, with the real forms run time on the offscreen
// platform, the real drawing library and real settings files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/form1.h"
#include "counting_library.h"
#include "forms_runtime.h"
#include "gameplay/board.h"
#include "ordinary_user.h"
#include "temp_config.h"

namespace app {
namespace {

const auto* const kRuntime = test_support::UseFormsRuntime();
using test_support::CountingLibrary;

// Stage 1 has its goal at (3, 3); stage 2 at (1, 1) and (1, 2); stage 3 at (5, 5).
constexpr char kStages[] =
    "[ringshift]\r\nmax_number=3\r\n"
    "[puzzle_no.1]\r\ndata_no.3=00100\r\nclear_count=5\r\nname=Old Hand\r\n"
    "[puzzle_no.2]\r\ndata_no.1=11000\r\nclear_count=1\r\n"
    "[puzzle_no.3]\r\ndata_no.5=00001\r\nclear_count=1\r\n";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.WriteSettings(kStages);
    window_ = forms::New<Form1>(library_, rnd_);
    window_->Show();
    // The tests give the ticks themselves, once the first paints are done.
    window_->Timer1.SetEnabled(false);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    if (window_->IsLoaded()) window_->Unload();
  }

  game::Form1Fields& F() { return window_->fields; }
  void Key(std::int16_t code) {
    std::int16_t key = code;
    window_->Form_KeyDown(key, 0);
  }
  // Puts the single piece of stage 1 one push from its goal: row 3, pushed right from position 2.
  void OnePushFromSolved() {
    F().BoardCells.Fill(0);
    F().BoardCells(3, 2) = game::kTrue;
    F().CursorPos = 2;
  }
  // Pushes and lets the slide run to its commit: the key's repaint, then three ticks.
  void PushAndCommit() {
    Key(32);
    for (int i = 0; i < 3; ++i) window_->Timer1_Timer();
  }
  // Ticks until the stage-clear dialog opens (at most `ticks` ticks); `inside` runs while it is
  // open, and must close it. Returns the number of ticks it took, or nothing when none opened.
  std::optional<int> TicksUntilDialog(int ticks, const std::function<void(dialogs::Form2&)>& inside) {
    bool opened = false;
    for (int i = 1; i <= ticks; ++i) {
      QTimer::singleShot(0, [&] {
        if (dialogs::Form2* dialog = window_->StageClearDialog()) {
          opened = true;
          inside(*dialog);
        }
      });
      window_->Timer1_Timer();
      if (opened) return i;
      QCoreApplication::processEvents();
    }
    return std::nullopt;
  }

  TempConfig config_;
  CountingLibrary library_;
  runtime::Rnd rnd_;
  std::unique_ptr<Form1> window_;
};

TEST_F(MainWindowTest, LoadsStageOneOnASurfaceThatCoversTheClientArea) {
  EXPECT_EQ(F().StageNo, 1);
  EXPECT_EQ(F().StageCount, 3);
  EXPECT_EQ(F().CursorPos, 0);
  EXPECT_EQ(window_->ScaleWidth(), 352);
  EXPECT_EQ(window_->ScaleHeight(), 418);
  EXPECT_EQ(window_->Picture1.Left(), 0);
  EXPECT_EQ(window_->Picture1.Top(), 0);
  EXPECT_EQ(window_->Picture1.Width(), 352);
  EXPECT_EQ(window_->Picture1.Height(), 418);
  EXPECT_EQ(F().AppDir.back(), '/');
  EXPECT_EQ(library_.opens, 1);
  EXPECT_GE(library_.frames, 1);  // the stage load drew the first scene
}

TEST_F(MainWindowTest, ASlideCommitsAfterTheKeysRepaintAndThreeTicks) {
  OnePushFromSolved();
  F().BoardCells(1, 1) = game::kTrue;  // a second piece keeps the board unsolved
  const long before = library_.frames;
  Key(32);
  EXPECT_EQ(library_.frames, before + 1);
  EXPECT_EQ(F().SlideStep, 2);
  Key(32);  // a second Space changes nothing and draws nothing
  EXPECT_EQ(library_.frames, before + 1);
  EXPECT_EQ(F().SlideStep, 2);
  window_->Timer1_Timer();
  window_->Timer1_Timer();
  EXPECT_EQ(F().MoveCount, 0);
  window_->Timer1_Timer();
  EXPECT_EQ(F().MoveCount, 1);
  EXPECT_EQ(F().SlideLine, game::kNoSlide);
  EXPECT_EQ(F().BoardCells(3, 3), game::kTrue);
  EXPECT_EQ(library_.frames, before + 4);
}

TEST_F(MainWindowTest, TicksDrawOnlyWhenSomethingMoves) {
  F().BoardCells.Fill(0);
  F().BoardCells(1, 1) = game::kTrue;  // not on the goal
  const long before = library_.frames;
  for (int i = 0; i < 9; ++i) window_->Timer1_Timer();
  EXPECT_EQ(library_.frames, before);

  F().BoardCells(3, 3) = game::kTrue;  // resting on the goal: weeps on every third tick
  for (int i = 0; i < 9; ++i) window_->Timer1_Timer();
  EXPECT_EQ(library_.frames, before + 3);
}

TEST_F(MainWindowTest, KeysAreIgnoredWhileTheStageIsCleared) {
  F().Cleared = game::kTrue;
  const long before = library_.frames;
  for (int key : {37, 39, 32}) Key(static_cast<std::int16_t>(key));
  EXPECT_EQ(F().CursorPos, 0);
  EXPECT_EQ(F().SlideLine, game::kNoSlide);
  EXPECT_EQ(library_.frames, before);
}

TEST_F(MainWindowTest, StageButtonsAndMenusChangeTheStage) {
  window_->Picture1_MouseUp(1, 0, 67, 28);  // just outside the first circle
  EXPECT_EQ(F().StageNo, 1);
  window_->Picture1_MouseUp(1, 0, 66, 28);  // exactly on it: back one, to the last stage
  EXPECT_EQ(F().StageNo, 3);
  window_->Picture1_MouseUp(2, 0, 308, 28);  // any button forward one
  EXPECT_EQ(F().StageNo, 1);
  window_->mnuStageStep2_Click(0);  // ten forward over three stages
  EXPECT_EQ(F().StageNo, 2);
  window_->mnuStageStep[1].Click();  // the menu item itself
  EXPECT_EQ(F().StageNo, 1);
}

TEST_F(MainWindowTest, AClearUnderTheRecordStoresTheNewCountAndName) {
  OnePushFromSolved();
  F().MoveCount = 3;  // the clear takes 4 moves; the record is 5
  PushAndCommit();
  ASSERT_EQ(F().Cleared, game::kTrue);
  std::string label;
  bool nameShown = false;
  std::string proposed;
  const auto ticks = TicksUntilDialog(3, [&](dialogs::Form2& dialog) {
    label = dialog.Label1.Caption();
    nameShown = dialog.Text1.Visible();
    proposed = dialog.Text1.Text();
    dialog.Text1.SetText("霧の人");
    dialog.Command1.Click();
  });
  ASSERT_TRUE(ticks.has_value());
  EXPECT_LE(*ticks, 3);
  EXPECT_EQ(label,
            "ステージクリア！\rおめでとう！！\rあなたはステージ1を\r4ステップで\rクリアしました"
            "\rハイスコアです！！！\rあなたの名前を入力してください\r（半角16文字まで）");
  EXPECT_TRUE(nameShown);
  EXPECT_EQ(proposed, "Old Hand");
  const std::string file = config_.ReadSettings();
  EXPECT_NE(file.find("clear_count=4\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("name=\x96\xb6\x82\xcc\x90\x6c\r\n"), std::string::npos) << file;  // in code page 932
  // The next stage follows, with a fresh board and the clock running again.
  EXPECT_EQ(F().StageNo, 2);
  EXPECT_EQ(F().Cleared, game::kFalse);
  EXPECT_TRUE(window_->Timer1.Enabled());
}

TEST_F(MainWindowTest, ARecordThatCannotBeStoredIsReportedAndTheGameGoesOn) {
  if (RanAsOrdinaryUser()) return;
  const std::string before = config_.ReadSettings();
  const std::filesystem::path folder = config_.SettingsPath().parent_path();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  OnePushFromSolved();
  F().MoveCount = 3;  // the clear takes 4 moves; the record is 5
  PushAndCommit();
  ASSERT_EQ(F().Cleared, game::kTrue);
  // Answers the message box, which runs its own modal loop inside the button's click.
  QObject scope;
  std::string shown;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, &scope, [&] {
    if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = message->text().toStdString();
      message->accept();
    }
  });
  answerer.start(10);
  ASSERT_TRUE(TicksUntilDialog(3, [&](dialogs::Form2& dialog) {
    dialog.Text1.SetText("霧の人");
    dialog.Command1.Click();
  }));
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(shown, "記録を保存できませんでした。\n設定ファイルに書き込む権限がありません。");
  EXPECT_EQ(config_.ReadSettings(), before);
  // The dialog closed and the next stage follows, with the clock running again.
  EXPECT_EQ(window_->StageClearDialog(), nullptr);
  EXPECT_EQ(F().StageNo, 2);
  EXPECT_EQ(F().Cleared, game::kFalse);
  EXPECT_TRUE(window_->Timer1.Enabled());
}

// The desktop session ends while the stage-clear dialog is open: the record is stored, the
// program ends, and nothing is drawn once the window has let its colours go.
TEST_F(MainWindowTest, TheProgramsEndDuringTheStageClearDialogStoresTheRecordAndDrawsNoMore) {
  OnePushFromSolved();
  F().MoveCount = 3;  // the clear takes 4 moves; the record is 5
  PushAndCommit();
  ASSERT_EQ(F().Cleared, game::kTrue);
  long framesAtEnd = -1;
  QTimer::singleShot(0, [&] {
    const auto ticks = TicksUntilDialog(3, [&](dialogs::Form2& dialog) {
      dialog.Text1.SetText("Last One");
      framesAtEnd = library_.frames;
      QCoreApplication::quit();
    });
    EXPECT_TRUE(ticks.has_value());
  });
  // The program runs with a start-up form of its own; the end closes every window all the same.
  EXPECT_EQ(test_support::FormsRuntimeEnvironment::Get().Run(forms::New<forms::Form>()), 0);
  EXPECT_FALSE(window_->IsLoaded());
  EXPECT_EQ(library_.closes, 1);
  EXPECT_EQ(library_.frames, framesAtEnd);
  const std::string file = config_.ReadSettings();
  EXPECT_NE(file.find("clear_count=4\r\nname=Last One\r\n"), std::string::npos) << file;
}

TEST_F(MainWindowTest, AClearEqualToTheRecordWritesNothing) {
  OnePushFromSolved();
  F().MoveCount = 4;  // the clear takes 5, as the record
  PushAndCommit();
  const std::string before = config_.ReadSettings();
  std::string label;
  bool nameShown = true;
  ASSERT_TRUE(TicksUntilDialog(3, [&](dialogs::Form2& dialog) {
    label = dialog.Label1.Caption();
    nameShown = dialog.Text1.Visible();
    dialog.Command1.Click();
  }));
  EXPECT_EQ(label, "ステージクリア！\rおめでとう！！\rあなたはステージ1を\r5ステップで\rクリアしました");
  EXPECT_FALSE(nameShown);
  EXPECT_EQ(config_.ReadSettings(), before);
}

TEST_F(MainWindowTest, AStageChangeBeforeTheCompletionCancelsIt) {
  OnePushFromSolved();
  PushAndCommit();
  ASSERT_EQ(F().Cleared, game::kTrue);
  window_->mnuStageStep_Click(0);
  EXPECT_FALSE(TicksUntilDialog(6, [](dialogs::Form2& dialog) { dialog.Command1.Click(); }));
  EXPECT_EQ(F().StageNo, 2);
}

TEST_F(MainWindowTest, ClearingTheLastStageLeadsToStageOne) {
  window_->mnuStageStep_Click(1);
  ASSERT_EQ(F().StageNo, 3);
  F().BoardCells.Fill(0);
  F().BoardCells(4, 5) = game::kTrue;
  F().CursorPos = 15;  // column 5 pushed down
  PushAndCommit();
  ASSERT_TRUE(TicksUntilDialog(3, [](dialogs::Form2& dialog) { dialog.Command1.Click(); }));
  EXPECT_EQ(F().StageNo, 1);
}

TEST_F(MainWindowTest, APushedPieceWrapsAroundInThePixels) {
  // Row 3 pushed left from the right lane: after one step the leftmost piece shows its right
  // 34 columns at the board's left edge and its left 12 columns at the right edge.
  F().BoardCells.Fill(0);
  F().BoardCells(3, 1) = game::kTrue;
  F().CursorPos = 12;
  window_->Refresh();
  const QImage still = window_->Picture1.Snapshot();
  Key(32);
  const QImage moved = window_->Picture1.Snapshot();
  moved.save(MAIN_WINDOW_TEST_OUTPUT_DIR "/mid_slide.png");  // to look at
  for (int y = 219; y < 219 + 46; ++y) {
    for (int x = 0; x < 34; ++x) ASSERT_EQ(moved.pixel(61 + x, y), still.pixel(61 + 12 + x, y)) << x << "," << y;
    for (int x = 0; x < 12; ++x) ASSERT_EQ(moved.pixel(279 + x, y), still.pixel(61 + x, y)) << x << "," << y;
  }
}

// A separator is a line and nothing else: each menu of the window, opened, looks exactly like a
// menu of the same items around a separator that has no text at all.
TEST_F(MainWindowTest, MenuSeparatorsShowNoText) {
  const auto opened = [](QMenu& menu) {
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QImage image = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    menu.hide();
    return image;
  };
  const std::pair<forms::Menu*, const char*> menus[] = {{&window_->mnuStageSelect, "stage_select_menu.png"},
                                                        {&window_->mnuHelp, "help_menu.png"}};
  for (const auto& [item, picture] : menus) {
    QMenu* menu = item->Action()->menu();
    ASSERT_NE(menu, nullptr);
    QMenu plain;
    int separators = 0;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) {
        plain.addSeparator();
        ++separators;
      } else {
        plain.addAction(action);
      }
    }
    EXPECT_EQ(separators, 1);
    const QImage shown = opened(*menu);
    shown.save(QString(MAIN_WINDOW_TEST_OUTPUT_DIR "/") + picture);  // to look at
    EXPECT_TRUE(shown == opened(plain)) << picture;
  }
}

TEST_F(MainWindowTest, EveryWayOfClosingReleasesThePaletteOnce) {
  window_->mnuExit_Click();
  EXPECT_FALSE(window_->IsLoaded());
  EXPECT_EQ(library_.closes, 1);

  CountingLibrary other;
  auto second = forms::New<Form1>(other, rnd_);
  second->Show();
  second->Window()->close();  // the title bar's close button
  QCoreApplication::processEvents();
  EXPECT_FALSE(second->IsLoaded());
  EXPECT_EQ(other.closes, 1);
  EXPECT_EQ(other.opens, 1);
}

}  // namespace
}  // namespace app
