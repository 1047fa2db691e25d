// The stage-clear dialog as the player sees it: the label's lines of a new record, all of them
// whole inside the label, drawn to a PNG file to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <utility>
#include <vector>

#include "dialogs/form2.h"
#include "forms/app.h"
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

}  // namespace
