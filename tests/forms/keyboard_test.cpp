// Key preview, key codes, the default and cancel buttons, F1 help and menu shortcuts.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "forms_fixture.h"

namespace forms_test {
namespace {

// A dialog with a name box and two buttons, as record dialogs have.
class KeyForm : public RecordingForm {
 public:
  forms::TextBox Text1{*this};
  forms::CommandButton cmdOK{*this};
  forms::CommandButton cmdOther{*this};
  // Each counts the Click events of its button, so tests can tell which button Return or Escape
  // pressed.
  int okClicks = 0;
  int otherClicks = 0;

  KeyForm() {
    SetClientSize(234, 288);
    Text1.Move(40, 216, 169, 25);
    cmdOK.Move(64, 248, 105, 33);
    cmdOK.SetCaption("OK");
    // cmdOther sits in the corner with no caption and serves as the second button for the default,
    // cancel and focus cases.
    cmdOther.Move(0, 0, 50, 20);
    cmdOK.OnClick([this] { ++okClicks; });
    cmdOther.OnClick([this] { ++otherClicks; });
  }
};

using KeyboardTest = FormsTest;

TEST_F(KeyboardTest, KeyPreviewGivesTheFormEveryKeyAsVirtualKeyCodesWhicheverControlHasFocus) {
  KeyForm form;
  form.SetKeyPreview(true);
  ShowActive(form);
  // code is the expected virtual key code; shift is the bit mask, with Shift as 1, Ctrl as 2 and
  // Alt as 4, as the table shows.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int16_t code;
    std::int16_t shift;
  };
  const Case cases[] = {
      {Qt::Key_Space, Qt::NoModifier, 32, 0},     {Qt::Key_Left, Qt::NoModifier, 37, 0},
      {Qt::Key_Up, Qt::NoModifier, 38, 0},        {Qt::Key_Right, Qt::ShiftModifier, 39, 1},
      {Qt::Key_Down, Qt::ControlModifier, 40, 2}, {Qt::Key_A, Qt::NoModifier, 65, 0},
      {Qt::Key_Z, Qt::ShiftModifier, 90, 1},      {Qt::Key_5, Qt::AltModifier, 53, 4},
      {Qt::Key_F1, Qt::NoModifier, 112, 0},       {Qt::Key_F12, Qt::NoModifier, 123, 0},
      {Qt::Key_Escape, Qt::NoModifier, 27, 0},    {Qt::Key_Return, Qt::NoModifier, 13, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, 13, 0}, {Qt::Key_7, Qt::KeypadModifier, 103, 0},
  };
  // Runs every case twice, once with focus on the text box, which takes typed keys, and once on a
  // button.
  for (forms::Control* focused : std::initializer_list<forms::Control*>{&form.Text1, &form.cmdOK}) {
    focused->Widget()->setFocus();
    ASSERT_TRUE(focused->Widget()->hasFocus());
    for (const Case& c : cases) {
      // Cleared per case so that back() belongs to this press alone.
      form.keyCodes.clear();
      form.shifts.clear();
      QTest::keyPress(focused->Widget(), c.key, c.modifiers);
      // A modifier is a key of its own, pressed first.
      ASSERT_FALSE(form.keyCodes.empty()) << c.code;
      // The last entry is the case's own key; any earlier entry comes from its modifier.
      EXPECT_EQ(form.keyCodes.back(), c.code);
      EXPECT_EQ(form.shifts.back(), c.shift) << c.code;
      QTest::keyRelease(focused->Widget(), c.key, c.modifiers);
    }
  }
  form.Unload();
}

TEST_F(KeyboardTest, WithoutKeyPreviewTheFormSeesOnlyKeysThatNoControlTakes) {
  KeyForm form;
  ShowActive(form);
  form.Text1.SetFocus();
  // The text box takes the letter, so with KeyPreview off KeyDown never runs and the letter lands
  // in Text1.
  QTest::keyClick(form.Text1.Widget(), Qt::Key_A);
  EXPECT_TRUE(form.keyCodes.empty());
  EXPECT_EQ(form.Text1.Text(), "a");
  // Space sent to the window itself reaches KeyDown as code 32.
  QTest::keyClick(form.Window(), Qt::Key_Space);
  EXPECT_EQ(form.keyCodes, std::vector<std::int16_t>{32});
  form.Unload();
}

TEST_F(KeyboardTest, EnterPressesTheDefaultButtonAlsoFromTheTextBoxAndEscTheCancelButton) {
  KeyForm form;
  form.cmdOK.SetDefault(true);
  form.cmdOther.SetCancel(true);
  ShowActive(form);
  form.Text1.SetFocus();
  // Return reaches the default button although Text1 has focus.
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Return);
  EXPECT_EQ(form.okClicks, 1);
  // Keypad Enter counts as Return, matching code 13 in the key preview table.
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form.okClicks, 2);
  // Escape presses the cancel button, cmdOther, and leaves okClicks at 2.
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Escape);
  EXPECT_EQ(form.otherClicks, 1);
  EXPECT_EQ(form.okClicks, 2);

  // Enter on another focused button presses that one.
  form.cmdOther.SetFocus();
  QTest::keyClick(form.cmdOther.Widget(), Qt::Key_Return);
  EXPECT_EQ(form.otherClicks, 2);
  EXPECT_EQ(form.okClicks, 2);

  // A hidden or disabled default button is not pressed.
  form.Text1.SetFocus();
  // Once cmdOK is disabled, Return from the text box presses nothing and okClicks stays at 2.
  form.cmdOK.SetEnabled(false);
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Return);
  EXPECT_EQ(form.okClicks, 2);
  form.Unload();
}

TEST_F(KeyboardTest, OneButtonCanBeBothDefaultAndCancelAndEachRoleHasOneButton) {
  KeyForm form;
  form.cmdOther.SetDefault(true);
  // A second SetDefault moves the role, so cmdOther loses it to cmdOK.
  form.cmdOK.SetDefault(true);
  form.cmdOK.SetCancel(true);
  EXPECT_FALSE(form.cmdOther.IsDefault());
  EXPECT_TRUE(form.cmdOK.IsDefault());
  EXPECT_TRUE(form.cmdOK.IsCancel());
  ShowActive(form);
  form.Text1.SetFocus();
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Return);
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Escape);
  // Return and Escape each press cmdOK once; cmdOther, no longer the default, gets no click.
  EXPECT_EQ(form.okClicks, 2);
  EXPECT_EQ(form.otherClicks, 0);
  form.Unload();
}

TEST_F(KeyboardTest, AKeyThatKeyDownSwallowsReachesNothingElse) {
  KeyForm form;
  form.SetKeyPreview(true);
  // Form_KeyDown sets KeyCode to 0, which must stop the key before the default button or the text
  // box sees it.
  form.swallowKeys = true;
  form.cmdOK.SetDefault(true);
  ShowActive(form);
  form.Text1.SetFocus();
  QTest::keyClick(form.Text1.Widget(), Qt::Key_Return);
  QTest::keyClick(form.Text1.Widget(), Qt::Key_B);
  EXPECT_EQ(form.okClicks, 0);
  EXPECT_EQ(form.Text1.Text(), "");
  // KeyDown still records the codes it saw before swallowing them: 13 for Return and 66 for B.
  EXPECT_EQ(form.keyCodes, (std::vector<std::int16_t>{13, 66}));
  form.Unload();
}

TEST_F(KeyboardTest, F1ReachesKeyDownAndThenOpensTheHelpFileThroughTheProgramsHandler) {
  KeyForm form;
  form.SetKeyPreview(true);
  std::vector<std::string> opened;
  // The handler captures the local vector by reference, so the test clears it again before
  // returning.
  forms::App().SetHelpHandler([&](const std::string& file) { opened.push_back(file); });
  ShowActive(form);

  forms::App().SetHelpFile("");
  QTest::keyClick(form.Window(), Qt::Key_F1);
  EXPECT_TRUE(opened.empty());  // no help file, no help

  forms::App().SetHelpFile("/opt/game/help.txt");
  QTest::keyClick(form.Text1.Widget(), Qt::Key_F1);
  EXPECT_EQ(opened, std::vector<std::string>{"/opt/game/help.txt"});
  // KeyDown saw both F1 presses as code 112, though only the second had a help file to open.
  EXPECT_EQ(form.keyCodes, (std::vector<std::int16_t>{112, 112}));

  // An F1 that KeyDown swallows opens no help, so opened keeps its single entry.
  form.swallowKeys = true;
  QTest::keyClick(form.Window(), Qt::Key_F1);
  EXPECT_EQ(opened.size(), 1u);
  form.Unload();
  forms::App().SetHelpFile("");
  forms::App().SetHelpHandler(nullptr);
}

// The stage menu of a game: two indexed arrays with a separator between them.
class MenuForm : public RecordingForm {
 public:
  forms::Menu mnuStageSelect{*this, "ステージ選択(&S)"};
  // Each MenuArray gives its items the indices 0 and 1 in list order, each with its own shortcut.
  forms::MenuArray mnuStageStep{mnuStageSelect, {{"ひとつ進める", "Ctrl+F"}, {"ひとつ戻す", "Ctrl+B"}}};
  // A caption of "-" makes a separator, which is the third action of the submenu.
  forms::Menu mnuNone2{mnuStageSelect, "-"};
  forms::MenuArray mnuStageStep2{mnuStageSelect, {{"じゅう進める", "Ctrl+M"}, {"じゅう戻す", "Ctrl+N"}}};
  forms::Menu mnuHelp{*this, "ヘルプ(&H)"};
  forms::Menu mnuAbout{mnuHelp, "バージョン情報(&A)"};
  forms::Menu mnuExit{*this, "終了(&X)"};
  std::vector<std::string> clicks;

  MenuForm() {
    SetClientSize(352, 418);
    // KeyPreview is on so that keyCodes shows what reaches KeyDown while the shortcuts fire.
    SetKeyPreview(true);
    mnuStageStep.OnClick([this](std::int16_t Index) { clicks.push_back("step " + std::to_string(Index)); });
    mnuStageStep2.OnClick([this](std::int16_t Index) { clicks.push_back("step2 " + std::to_string(Index)); });
    mnuAbout.OnClick([this] { clicks.push_back("about"); });
    mnuExit.OnClick([this] { clicks.push_back("exit"); });
  }
};

TEST_F(KeyboardTest, MenuShortcutsReachTheIndexedHandlerWithTheItemsIndex) {
  MenuForm form;
  // Gives the form a control to hold focus while the shortcuts are sent to the window.
  forms::PictureBox Picture1{form};
  ShowActive(form);
  Picture1.Widget()->setFocus();
  // Ctrl+F, Ctrl+B, Ctrl+M and Ctrl+N map to step 0, step 1, step2 0 and step2 1.
  QTest::keyClick(form.Window(), Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(form.Window(), Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(form.Window(), Qt::Key_M, Qt::ControlModifier);
  QTest::keyClick(form.Window(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"step 0", "step 1", "step2 0", "step2 1"}));
  // Shortcuts are the menu's: KeyDown sees only the Ctrl key itself.
  EXPECT_EQ(form.keyCodes, std::vector<std::int16_t>(4, forms::keys::kControl));
  form.Unload();
}

TEST_F(KeyboardTest, MenusKeepTheirOrderSeparatorsSubmenusAndTopLevelItemsThatActAtOnce) {
  MenuForm form;
  QAction* select = form.mnuStageSelect.Action();
  ASSERT_NE(select->menu(), nullptr);
  EXPECT_EQ(select->text(), QString::fromUtf8("ステージ選択(&S)"));
  const QList<QAction*> items = select->menu()->actions();
  // Two step items, the separator and two step2 items.
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0], form.mnuStageStep[0].Action());
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(form.mnuNone2.Caption(), "-");
  EXPECT_EQ(items[4], form.mnuStageStep2[1].Action());
  // mnuExit has no submenu, so it acts as soon as its menu bar entry is clicked.
  EXPECT_EQ(form.mnuExit.Action()->menu(), nullptr);

  // A click on the top-level item acts at once; items of submenus act when chosen.
  ShowActive(form);
  auto* bar = form.Window()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->actions(), (QList<QAction*>{select, form.mnuHelp.Action(), form.mnuExit.Action()}));
  // Clicks the centre of Exit's entry in the menu bar, where there is no submenu to open.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(form.mnuExit.Action()).center());
  // Triggered directly instead of opening the Help menu and clicking the item.
  form.mnuAbout.Action()->trigger();
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"exit", "about"}));
  form.Unload();
}

}  // namespace
}  // namespace forms_test
