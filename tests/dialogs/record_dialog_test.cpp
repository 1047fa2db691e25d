// The stage-clear dialog as the player sees it: the label's lines of a new record, all of them
// whole inside the label, drawn to a PNG file to look at; the stored holder's name proposed whole;
// a close request from the window manager taken as OK.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/form2.h"
#include "forms/app.h"
#include "settings/settings_file.h"
#include "temp_config.h"

namespace {

// Runs of consecutive rows of the label's area in which `text` differs from `bare`.
std::vector<std::pair<int, int>> InkBands(const QImage& text, const QImage& bare, const QRect& area) {
  std::vector<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bool ink = false;
    for (int x = area.left(); x <= area.right() && !ink; ++x) ink = text.pixel(x, y) != bare.pixel(x, y);
    if (ink && !inBand) bands.push_back({y, y});
    if (ink) bands.back().second = y;
    inBand = ink;
  }
  return bands;
}

QImage Grab(const forms::Form& form) {
  return form.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Stage 3's record is 20 moves, so a clear in 12 is a new record.
TEST(RecordDialog, EveryLineOfANewRecordLiesWholeInsideTheLabel) {
  TempConfig config;
  config.WriteSettings("[puzzle_no.3]\r\nclear_count=20\r\nname=None\r\n");
  auto dialog = forms::New<dialogs::Form2>();
  dialog->SetResult(3, 12);
  dialog->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->Window()));
  const QImage shown = Grab(*dialog);
  EXPECT_TRUE(shown.save(DIALOG_OUTPUT_DIR "/record_dialog.png"));

  forms::Label& label = dialog->Label1;
  const QRect area(label.Left(), label.Top(), label.Width(), label.Height());
  const std::string caption = label.Caption();
  label.SetCaption("");
  const QImage bare = Grab(*dialog);
  label.SetCaption(caption.substr(caption.rfind('\r') + 1));
  const QImage lastAlone = Grab(*dialog);
  label.SetCaption(caption);
  dialog->Unload();

  // Eight lines, the seventh wrapped in two; the last one keeps every row it has when drawn alone
  // on the label's first line, with the label's own space beneath it.
  const auto bands = InkBands(shown, bare, area);
  ASSERT_EQ(bands.size(), 9u);
  const auto alone = InkBands(lastAlone, bare, area);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(bands.back().second - bands.back().first, alone.front().second - alone.front().first);
  EXPECT_LT(bands.back().second, area.bottom());
}

// Shows a fresh dialog for stage 3 cleared in 12 moves modally; `inside` runs once it is shown,
// and must close it.
void ShowModalClear(const std::function<void(dialogs::Form2&)>& inside) {
  auto dialog = forms::New<dialogs::Form2>();
  dialog->SetResult(3, 12);
  QTimer::singleShot(0, dialog->Window(), [&] {
    EXPECT_TRUE(dialog->IsVisible());
    inside(*dialog);
    if (dialog->IsLoaded()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->Unload();
    }
  });
  dialog->ShowModal();
  EXPECT_FALSE(dialog->IsLoaded());
}

// The name box proposes the stored name as the settings file gives it back, even when that is
// longer than a player may type, and Enter keeps it whole.
TEST(RecordDialog, AStoredNameLongerThanTheTypingLimitIsProposedAndKeptWhole) {
  TempConfig config;
  config.WriteSettings("[puzzle_no.3]\r\nclear_count=20\r\nname=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n");
  const std::string stored = settings::ReadStageRecord(3).name;
  ASSERT_EQ(stored, "ABCDEFGHIJKLMNOPQR");
  std::string proposed;
  ShowModalClear([&](dialogs::Form2& dialog) {
    proposed = dialog.Text1.Text();
    QTest::keyClick(dialog.Text1.Widget(), Qt::Key_Return);
  });
  EXPECT_EQ(proposed, stored);
  const settings::StageRecord record = settings::ReadStageRecord(3);
  EXPECT_EQ(record.best, 12);
  EXPECT_EQ(record.name, stored);
}

// A window manager may give the dialog a close button or close it on Alt+F4, although it asks for
// neither. Its close request is taken as OK: a new record is stored with the name in the box, and
// a clear that is no record stores nothing.
TEST(RecordDialog, AWindowManagersCloseRequestActsAsOk) {
  const struct {
    const char* settings;
    const char* expected;
  } cases[] = {
      {"[puzzle_no.3]\r\nclear_count=20\r\nname=None\r\n", "[puzzle_no.3]\r\nclear_count=12\r\nname=Closer\r\n"},
      {"[puzzle_no.3]\r\nclear_count=12\r\nname=None\r\n", "[puzzle_no.3]\r\nclear_count=12\r\nname=None\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    TempConfig config;
    config.WriteSettings(c.settings);
    ShowModalClear([](dialogs::Form2& dialog) {
      dialog.Text1.SetText("Closer");
      // As the window system delivers a window manager's request to close the window.
      dialog.Window()->windowHandle()->close();
    });
    EXPECT_EQ(config.ReadSettings(), c.expected);
  }
}

}  // namespace
