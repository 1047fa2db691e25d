// The about box on the real forms run time: its texts, fonts and places, its etched line in real
// pixels, Enter and Esc in its modal show, the system-information button, and the help commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <sstream>

#include "argv_recording.h"
#include "commands/help_commands.h"
#include "dialogs/frm_about.h"
#include "forms/app.h"
#include "forms/res_picture.h"
#include "identity/game_identity.h"
#include "registry_store.h"

namespace {

using dialogs::frmAbout;
using Texts = std::vector<std::string>;

constexpr char kOpenCaption[] = "霧紋（きりもん）のﾊﾞｰｼﾞｮﾝ情報";

// Runs the event loop until the condition holds or two seconds have passed.
bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 2000); }

class RecordingEffects : public commands::SystemInfoEffects {
 public:
  bool StartProgram(const std::string& commandLine) override {
    starts.push_back(commandLine);
    return true;
  }
  void MessageBox(const std::string& text) override { messages.push_back(text); }

  Texts starts;
  Texts messages;
};

Texts SplitAt(const std::string& text, char separator) {
  Texts parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// Shows the form modally and runs `inside` from its modal loop once its window is active. A form
// still open five seconds later is unloaded, so that a failing test ends instead of hanging;
// returns whether the form closed without that.
bool ShowModalAndRun(forms::Form& form, const std::function<void()>& inside) {
  bool forced = false;
  QTimer::singleShot(0, form.Window(), [&] {
    if (!QTest::qWaitForWindowActive(form.Window())) ADD_FAILURE() << "the window never became active";
    inside();
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    forced = true;
    form.Unload();
  });
  guard.start(5000);
  form.ShowModal();
  return !forced;
}

class AboutBox : public ::testing::Test {
 protected:
  RecordingEffects effects;
  RegistryStores stores;
};

TEST_F(AboutBox, OpeningSetsTheCaptionAndTheTextsAnewEachTime) {
  auto box = forms::New<frmAbout>(effects);
  EXPECT_EQ(box->Caption(), "ﾊﾞｰｼﾞｮﾝ情報");
  for (int opening = 0; opening < 2; ++opening) {
    box->Load();
    EXPECT_EQ(box->Caption(), kOpenCaption);
    EXPECT_EQ(box->lblTitle.Caption(), "霧紋（きりもん）");
    EXPECT_EQ(box->lblVersion.Caption(), "Release 1");
    const std::string description = box->lblDescription.Caption();
    EXPECT_EQ(description.find('\n'), std::string::npos) << "lines are joined by a lone carriage return";
    const Texts lines = SplitAt(description, '\r');
    ASSERT_EQ(lines.size(), 4u) << description;
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[1], "e-mail :");
    for (const std::string& address : {lines[2], lines[3]}) {
      EXPECT_NE(address.find("@example.org"), std::string::npos) << address;
    }
    EXPECT_FALSE(box->lblDisclaimer.Caption().empty());
    EXPECT_EQ(box->cmdOK.Caption(), "OK");
    EXPECT_EQ(box->cmdSysInfo.Caption(), "ｼｽﾃﾑ情報(&S)...");

    box->SetCaption("changed");
    box->lblDescription.SetCaption("changed");
    box->lblDisclaimer.SetCaption("");
    box->Unload();
  }
}

TEST_F(AboutBox, WindowControlsAndFontsSitWhereTheDesignPutsThem) {
  auto box = forms::New<frmAbout>(effects);
  EXPECT_EQ(box->GetBorderStyle(), forms::BorderStyle::kFixedDialog);
  const Qt::WindowFlags flags = box->Window()->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(box->ScaleWidth(), 382);
  EXPECT_EQ(box->ScaleHeight(), 237);
  EXPECT_EQ(box->Left(), 156);
  EXPECT_EQ(box->Top(), 129);

  struct Place {
    const char* name;
    const forms::Control& control;
    int left, top, width, height;
  };
  const Place places[] = {
      {"picIcon", box->picIcon, 16, 16, 32, 32},
      {"lblTitle", box->lblTitle, 70, 16, 259, 32},
      {"lblVersion", box->lblVersion, 70, 52, 259, 15},
      {"lblDescription", box->lblDescription, 70, 75, 259, 78},
      {"lblDisclaimer", box->lblDisclaimer, 17, 175, 258, 55},
      {"cmdOK", box->cmdOK, 284, 175, 87, 23},
      {"cmdSysInfo", box->cmdSysInfo, 284, 205, 87, 23},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control.Left(), p.left) << p.name;
    EXPECT_EQ(p.control.Top(), p.top) << p.name;
    EXPECT_EQ(p.control.Width(), p.width) << p.name;
    EXPECT_EQ(p.control.Height(), p.height) << p.name;
  }

  struct Lettering {
    const char* name;
    const forms::Label& label;
    double points;
    int pixels;
  };
  const Lettering letterings[] = {
      {"lblTitle", box->lblTitle, 24, 32},
      {"lblVersion", box->lblVersion, 12, 16},
      {"lblDescription", box->lblDescription, 12, 16},
      {"lblDisclaimer", box->lblDisclaimer, 9, 12},  // the box's default font
  };
  for (const Lettering& l : letterings) {
    EXPECT_EQ(l.label.Font().Name, "ＭＳ Ｐゴシック") << l.name;
    EXPECT_EQ(l.label.Font().Size, l.points) << l.name;
    EXPECT_EQ(l.label.Font().Charset, 128) << l.name;
    const QFont drawn = l.label.Widget()->font();
    EXPECT_EQ(drawn.family(), "IPAPGothic") << l.name;
    EXPECT_EQ(drawn.pixelSize(), l.pixels) << l.name;
    EXPECT_EQ(l.label.Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << l.name;
  }
  EXPECT_TRUE(box->cmdOK.IsDefault());
  EXPECT_TRUE(box->cmdOK.IsCancel());
  EXPECT_FALSE(box->cmdSysInfo.IsDefault());
  EXPECT_FALSE(box->cmdSysInfo.IsCancel());
}

TEST_F(AboutBox, EtchedLineAndIconShowInTheBoxsPixels) {
  auto box = forms::New<frmAbout>(effects);
  box->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box->Window()));
  const QImage pixels = box->ClientArea()->grab().toImage();
  const QColor back = pixels.pixelColor(200, 168);
  const QColor grey(128, 128, 128);
  const QColor white(255, 255, 255);
  ASSERT_NE(back, grey);
  ASSERT_NE(back, white);
  struct Pixel {
    int x, y;
    QColor colour;
  };
  // The grey edge runs from x 6 up to 377 on row 163; the white edge from x 7 on rows 164 and 165.
  const Pixel expected[] = {
      {6, 162, back},   {6, 163, grey},    {6, 164, back},    {7, 164, white},   {7, 165, white},
      {200, 162, back}, {200, 163, grey},  {200, 164, white}, {200, 165, white}, {200, 166, back},
      {376, 163, grey}, {376, 165, white}, {377, 163, back},  {377, 164, back},
  };
  for (const Pixel& p : expected) {
    EXPECT_EQ(pixels.pixelColor(p.x, p.y), p.colour) << p.x << ", " << p.y;
  }

  // This test program carries the game's pictures, so the box shows the game's icon.
  const QImage icon = forms::LoadResPicture(identity::kIconPictureId);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(pixels.copy(16, 16, 32, 32).convertToFormat(QImage::Format_RGB32),
            icon.convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(box->Window()->windowIcon().isNull());
  box->Unload();
}

TEST_F(AboutBox, EnterAndEscEachCloseTheModalBox) {
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Press presses[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Escape, Qt::NoModifier}};
  for (const Press& press : presses) {
    auto box = forms::New<frmAbout>(effects);
    const bool closed = ShowModalAndRun(*box, [&] {
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      QTest::keyClick(focused, press.key, press.modifiers);
    });
    EXPECT_TRUE(closed) << press.key;
    EXPECT_FALSE(box->IsLoaded()) << press.key;
  }
  EXPECT_TRUE(effects.starts.empty());
  EXPECT_TRUE(effects.messages.empty());
}

TEST_F(AboutBox, SystemInfoButtonStartsTheToolOrShowsTheMessageAndTheBoxStaysOpen) {
  struct Case {
    const char* what;
    std::string store;
    Texts starts;
    Texts messages;
  };
  const Case cases[] = {
      {"no registry values", "", {}, {commands::kSystemInfoUnavailable}},
      {"the tool's command line registered",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=\"sysinfo /report\"\n",
       {"sysinfo /report"},
       {}},
  };
  for (const Case& c : cases) {
    stores.WriteDefault(c.store);
    effects = {};
    auto box = forms::New<frmAbout>(effects);
    box->Show();
    box->cmdSysInfo.Click();
    EXPECT_EQ(effects.starts, c.starts) << c.what;
    EXPECT_EQ(effects.messages, c.messages) << c.what;
    EXPECT_TRUE(box->IsLoaded()) << c.what;
    box->Unload();
  }
}

// The version item as the main window calls it, with the game's own effects: Alt+S presses the
// system-information button, whose failure shows the run time's message box over the about box.
TEST_F(AboutBox, ShowAboutReturnsWhenTheBoxClosesAndItsMessageBoxIsTheRunTimes) {
  QObject scope;  // ends the timers' work with the test
  std::string shownText;
  std::string shownTitle;
  // Answers the message box, which runs its own modal loop inside the button's click.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, &scope, [&] {
    if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shownText = message->text().toStdString();
      shownTitle = message->windowTitle().toStdString();
      message->accept();
    }
  });
  answerer.start(10);
  // Closes whatever is still open, so that a failing test ends instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &scope, [] {
    ADD_FAILURE() << "the about box did not close";
    while (QWidget* open = QApplication::activeModalWidget()) open->close();
  });
  guard.start(10000);

  QTimer::singleShot(0, &scope, [&] {
    QWidget* about = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      about = QApplication::activeModalWidget();
      return about != nullptr && about->windowTitle() == kOpenCaption && about->isActiveWindow();
    }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    // The access key presses the button a moment later, as a click that the eye can follow.
    ASSERT_TRUE(WaitFor([&] { return !shownText.empty(); }));
    ASSERT_EQ(QApplication::activeModalWidget(), about) << "the about box stays open";
    // The test platform has no window manager to give the box the focus back.
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    ASSERT_NE(about->focusWidget(), nullptr);
    QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
  });
  dialogs::ShowAbout();
  EXPECT_EQ(shownText, commands::kSystemInfoUnavailable);
  EXPECT_EQ(shownTitle, forms::App().Title());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(HelpMenu, GameHelpAndApplicationHelpStartTheViewerWithTheirFiles) {
  TempFolder temp;
  const std::string appDir = (temp.Path() / "my games" / "kirimon").string() + "/";
  struct Case {
    const char* what;
    std::function<void()> open;
    Texts arguments;
  };
  const Case cases[] = {
      {"game help", [&] { commands::OpenGameHelp(appDir); }, {"winhelp.exe", appDir + "ringshift.hlp"}},
      {"application help",
       [&] { commands::OpenApplicationHelp(appDir + "sorbane.HLP"); },
       {"winhelp.exe", appDir + "sorbane.HLP"}},
  };
  for (const Case& c : cases) {
    TempFolder records;
    ArgvRecording recording(records.Path());
    c.open();
    // "winhelp" beside this test program is the recording stand-in.
    EXPECT_EQ(recording.Wait(), c.arguments) << c.what;
  }
}

// Not a check of looks: the open box as a picture, to look at.
TEST_F(AboutBox, PictureOfTheOpenBox) {
  auto box = forms::New<frmAbout>(effects);
  box->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box->Window()));
  const QImage picture = box->Window()->grab().toImage();
  EXPECT_EQ(picture.size(), QSize(382, 237));
  EXPECT_TRUE(picture.save(DIALOG_OUTPUT_DIR "/about_box.png"));
  box->Unload();
}

}  // namespace
