// Labels, images, lines and text boxes as they appear on screen; the stacking of controls; a
// sample dialog rendered to a picture.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "forms_fixture.h"

namespace forms_test {
namespace {

const forms::Font kDialogFont{.Name = "ＭＳ Ｐゴシック", .Size = 15.75, .Charset = 128};

// Rows of the image that hold any pixel other than the background, as runs of consecutive rows.
std::vector<std::pair<int, int>> InkBands(const QImage& image, QRgb background) {
  std::vector<std::pair<int, int>> bands;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixel(x, y) != background;
    if (ink && !inBand) bands.push_back({y, y});
    if (ink) bands.back().second = y;
    inBand = ink;
  }
  return bands;
}

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A picture of four coloured quarters.
QImage Quarters(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.fillRect(0, 0, width / 2, height / 2, QColor(200, 0, 0));
  painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(0, 200, 0));
  painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(0, 0, 200));
  painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(200, 200, 0));
  return picture;
}

class LabelForm : public forms::Form {
 public:
  forms::Label Label1{*this};
  LabelForm() {
    SetClientSize(234, 288);
    SetBackColor(0xFFFFFF);
    Label1.Move(8, 8, 217, 201);
    Label1.SetFont(kDialogFont);
  }
};

using ControlsTest = FormsTest;

TEST_F(ControlsTest, ALabelBreaksLinesAtALoneCarriageReturn) {
  LabelForm form;
  form.Show();
  struct Case {
    std::string text;
    std::size_t lines;
  };
  for (const Case& c : {Case{"ステージクリア！", 1}, Case{"ステージクリア！\rおめでとう！！", 2},
                        Case{"A\rB\rC\rD\rE", 5}, Case{"A\r\nB", 2}, Case{"A\nB", 2}, Case{"A B", 1}}) {
    SCOPED_TRACE(c.text);
    form.Label1.SetCaption(c.text);
    EXPECT_EQ(form.Label1.Caption(), c.text);
    EXPECT_EQ(InkBands(Grab(form.Label1.Widget()), qRgb(255, 255, 255)).size(), c.lines);
  }
  form.Unload();
}

// The installed substitutes are taller than the system fonts they draw; a label keeps the system
// font's pitch of one em, so that the lines it was laid out for fit.
TEST_F(ControlsTest, ALabelsLinesFollowOneAnotherAtTheDesignFontsPitch) {
  LabelForm form;
  form.Show();
  struct Case {
    double points;
    int pitch;
  };
  for (const Case& c : {Case{15.75, 21}, Case{12, 16}, Case{9, 12}}) {
    SCOPED_TRACE(c.points);
    form.Label1.SetFont({.Name = "ＭＳ Ｐゴシック", .Size = c.points});
    form.Label1.SetCaption("I\rI\rI");
    const auto bands = InkBands(Grab(form.Label1.Widget()), qRgb(255, 255, 255));
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[1].first - bands[0].first, c.pitch);
    EXPECT_EQ(bands[2].first - bands[1].first, c.pitch);
  }
  form.Unload();
}

TEST_F(ControlsTest, ALabelIsTransparentOverAnImageAndCentresItsLines) {
  class Dialog : public forms::Form {
   public:
    forms::Image Image1{*this};
    forms::Label Label1{*this};
    Dialog() {
      SetClientSize(234, 288);
      Image1.Move(0, 0, 234, 288);
      Image1.SetPicture(Quarters(352, 418));
      Label1.Move(8, 8, 217, 201);
      Label1.SetFont(kDialogFont);
      Label1.SetForeColor(0xFFFFFF);
      Label1.SetAlignment(forms::Alignment::kCenter);
      Label1.SetCaption("I");
    }
  } form;
  form.Show();
  const QImage window = Grab(form.ClientArea());
  // The picture, stretched to the control, shows everywhere the label has no ink.
  EXPECT_EQ(window.pixel(20, 20), qRgb(200, 0, 0));
  EXPECT_EQ(window.pixel(200, 100), qRgb(0, 200, 0));
  EXPECT_EQ(window.pixel(20, 200), qRgb(0, 0, 200));
  EXPECT_EQ(window.pixel(200, 200), qRgb(200, 200, 0));
  // The one centred glyph straddles the label's middle, at x = 8 + 217 / 2.
  int left = 234, right = -1;
  for (int y = 8; y < 40; ++y) {
    for (int x = 8; x < 225; ++x) {
      if (window.pixel(x, y) == qRgb(255, 255, 255)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_LE(left, right);
  EXPECT_NEAR((left + right) / 2.0, 8 + 217 / 2.0, 3);
  form.Unload();
}

TEST_F(ControlsTest, GraphicControlsLieUnderWindowedOnesAndLaterOnesAboveEarlierOnes) {
  class Stack : public forms::Form {
   public:
    forms::CommandButton Command1{*this};
    forms::Image Image1{*this};
    forms::Image Image2{*this};
    Stack() {
      SetClientSize(100, 100);
      Command1.Move(0, 0, 50, 50);
      Image1.Move(0, 0, 100, 100);
      Image1.SetPicture(Quarters(2, 2));
      Image2.Move(50, 50, 50, 50);
      Image2.SetPicture(Quarters(2, 2).copy(0, 0, 1, 1));  // all red
    }
  } form;
  form.Show();
  QImage client = Grab(form.ClientArea());
  EXPECT_EQ(client.pixel(75, 75), qRgb(200, 0, 0));  // Image2 over Image1
  EXPECT_NE(client.pixel(25, 25), qRgb(200, 0, 0));  // the button over both images
  form.Image1.ZOrder(forms::ZPosition::kFront);
  client = Grab(form.ClientArea());
  EXPECT_EQ(client.pixel(75, 75), qRgb(200, 200, 0));  // Image1 now over Image2
  EXPECT_NE(client.pixel(25, 25), qRgb(200, 0, 0));    // but still under the button
  form.Unload();
}

// A name box as the record dialog lays it out: borderless, grey on black, at most 16 typed.
class NameBoxForm : public forms::Form {
 public:
  forms::TextBox Text1{*this};
  NameBoxForm() {
    SetClientSize(234, 288);
    Text1.Move(40, 216, 169, 25);
    Text1.SetBorder(false);
    Text1.SetBackColor(0x000000);
    Text1.SetForeColor(0x555555);
    Text1.SetFont(kDialogFont);
    Text1.SetMaxLength(16);
  }
};

TEST_F(ControlsTest, TheTextBoxTakesAtMostItsMaxLengthAndShowsItsColours) {
  NameBoxForm form;
  ShowActive(form);
  form.Text1.SetFocus();
  QTest::keyClicks(form.Text1.Widget(), "abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(form.Text1.Text(), "abcdefghijklmnop");
  form.Text1.SetText("None");
  EXPECT_EQ(form.Text1.Text(), "None");
  const QImage box = Grab(form.Text1.Widget());
  EXPECT_EQ(box.pixel(box.width() - 2, 2), qRgb(0, 0, 0));  // no frame, black to the edge
  form.Text1.SetVisible(false);
  EXPECT_FALSE(form.Text1.Visible());
  EXPECT_FALSE(form.Text1.Widget()->isVisible());
  form.Unload();
}

// The program's own text is shown whole, however long; the limit is on typing. Past the limit
// the user may delete and replace characters, but typing never lengthens the text.
TEST_F(ControlsTest, TheMaxLengthLimitsTypingButNotTheProgramsText) {
  NameBoxForm form;
  ShowActive(form);
  form.Text1.SetFocus();
  QWidget* box = form.Text1.Widget();
  const auto type = [box](const char* text) { QTest::keyClicks(box, text); };
  const auto press = [box](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(box, key, modifiers);
  };
  const struct {
    const char* what;
    std::function<void()> act;
    const char* text;
  } steps[] = {
      {"set by the program", [&] { form.Text1.SetText("ABCDEFGHIJKLMNOPQR"); }, "ABCDEFGHIJKLMNOPQR"},
      {"typed at the end",
       [&] {
         press(Qt::Key_End);
         type("S");
       },
       "ABCDEFGHIJKLMNOPQR"},
      {"one deleted", [&] { press(Qt::Key_Backspace); }, "ABCDEFGHIJKLMNOPQ"},
      {"typed after deleting", [&] { type("R"); }, "ABCDEFGHIJKLMNOPQ"},
      {"one replaced",
       [&] {
         press(Qt::Key_Home);
         press(Qt::Key_Right, Qt::ShiftModifier);
         type("x");
       },
       "xBCDEFGHIJKLMNOPQ"},
      {"three deleted, three typed",
       [&] {
         press(Qt::Key_End);
         for (int i = 0; i < 3; ++i) press(Qt::Key_Backspace);
         type("XYZ");
       },
       "xBCDEFGHIJKLMNXY"},
      {"all typed over",
       [&] {
         press(Qt::Key_A, Qt::ControlModifier);
         type("abcdefghijklmnopqrstuvwxyz");
       },
       "abcdefghijklmnop"},
      {"set longer again", [&] { form.Text1.SetText("abcdefghijklmnopqrstuvwxyz"); }, "abcdefghijklmnopqrstuvwxyz"},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(form.Text1.Text(), step.text) << step.what;
  }
  form.Unload();
}

TEST_F(ControlsTest, LinesMakeAnEtchedSeparator) {
  class About : public forms::Form {
   public:
    forms::Line Line0{*this};
    forms::Line Line1{*this};
    About() {
      SetClientSize(382, 237);
      SetBackColor(0xC0C0C0);
      Line0.SetBorderColor(0xFFFFFF);
      Line0.SetBorderWidth(2);
      Line0.SetPoints(forms::Twips(105), forms::Twips(2460), forms::Twips(5654), forms::Twips(2460));
      Line1.SetBorderColor(0x808080);
      Line1.SetPoints(forms::Twips(90), forms::Twips(2445), forms::Twips(5654), forms::Twips(2445));
    }
  } form;
  form.Show();
  const QImage client = Grab(form.ClientArea());
  EXPECT_EQ(client.pixel(100, 163), qRgb(128, 128, 128));
  EXPECT_EQ(client.pixel(100, 164), qRgb(255, 255, 255));
  EXPECT_EQ(client.pixel(100, 161), qRgb(192, 192, 192));
  EXPECT_EQ(client.pixel(100, 166), qRgb(192, 192, 192));
  EXPECT_EQ(client.pixel(6, 163), qRgb(128, 128, 128));    // from the first end point
  EXPECT_EQ(client.pixel(377, 163), qRgb(192, 192, 192));  // up to, not including, the last
  form.Unload();
}

// A record dialog: a picture, a label over it, a name box and a button, drawn to a PNG file to
// look at.
TEST_F(ControlsTest, ASampleDialogRendersWithItsControlsInPlace) {
  class Sample : public forms::Form {
   public:
    forms::Image Image1{*this};
    forms::PictureBox Picture1{*this};
    forms::Label Label1{*this};
    forms::TextBox Text1{*this};
    forms::CommandButton Command1{*this};
    Sample() {
      SetCaption("ステージクリア");
      SetBorderStyle(forms::BorderStyle::kFixedToolWindow);
      SetControlBox(false);
      SetClientSize(234, 288);
      Image1.Move(0, 0, 234, 288);
      QImage sky(352, 418, QImage::Format_RGB32);
      sky.fill(qRgb(0, 0, 24));
      QPainter painter(&sky);
      painter.setBrush(QColor(80, 40, 120));
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(QPoint(260, 300), 90, 70);
      painter.end();
      Image1.SetPicture(sky);
      Picture1.Move(170, 150, 56, 40);
      Picture1.SetBackColor(0x000000);
      Picture1.SetForeColor(0x00FFFF);
      Picture1.SetFont(kDialogFont);
      Picture1.Print("07");
      Label1.Move(8, 8, 217, 201);
      Label1.SetFont(kDialogFont);
      Label1.SetForeColor(0x555555);
      Label1.SetAlignment(forms::Alignment::kCenter);
      Label1.SetCaption("ステージクリア！\rおめでとう！！\rあなたはステージ3を\r12ステップで\rクリアしました");
      Text1.Move(40, 216, 169, 25);
      Text1.SetBorder(false);
      Text1.SetBackColor(0x000000);
      Text1.SetForeColor(0x555555);
      Text1.SetFont(kDialogFont);
      Text1.SetText("None");
      Command1.Move(64, 248, 105, 33);
      Command1.SetCaption("OK");
      Command1.SetDefault(true);
    }
  } form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  const QImage picture = Grab(form.Window());
  ASSERT_EQ(picture.size(), QSize(234, 288));
  const QString file = QDir(QString::fromUtf8(FORMS_TEST_OUTPUT_DIR)).filePath("sample_dialog.png");
  EXPECT_TRUE(picture.save(file));
  EXPECT_EQ(picture.pixel(2, 280), qRgb(0, 0, 24));                              // the sky
  EXPECT_EQ(picture.pixel(200, 180), qRgb(0, 0, 0));                             // the picture box, over the sky
  EXPECT_EQ(picture.pixel(200, 236), qRgb(0, 0, 0));                             // the name box
  EXPECT_EQ(InkBands(picture.copy(8, 8, 150, 140), qRgb(0, 0, 24)).size(), 5u);  // five lines
  form.Unload();
}

}  // namespace
}  // namespace forms_test
