// On a screen of twice the density, the picture box shows every surface pixel as a 2 × 2 square
// and its mouse events still count surface pixels.
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "forms_fixture.h"

namespace forms_test {
namespace {

// The runtime pointer is set during static initialization, before any test here runs;
// ExpectScaledByTwo asserts that the resulting device pixel ratio is 2.
const auto* const kRuntime = test_support::UseDenseScreenFormsRuntime();

class SceneForm : public forms::Form {
 public:
  forms::PictureBox Picture1{*this};
  explicit SceneForm(bool paletteDevice = false) {
    SetClientSize(352, 418);
    Picture1.Move(0, 0, 352, 418);
    Picture1.SetPaletteDevice(paletteDevice);
    Picture1.SetBackColor(0x000000);
    Picture1.SetForeColor(0xFFFFFF);
    Picture1.SetFont({.Name = "ＭＳ Ｐゴシック", .Size = 15.75});
    Picture1.SetCurrentX(150);
    Picture1.SetCurrentY(7);
    Picture1.Print("STAGE");
  }
};

using HighDensityTest = FormsTest;

// Every surface pixel shows as a 2 × 2 square of the same colour, text included.
void ExpectScaledByTwo(bool paletteDevice) {
  SceneForm form(paletteDevice);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  ASSERT_EQ(form.Window()->devicePixelRatio(), 2.0);
  // The client area keeps its size in surface pixels, while the grab below is in device pixels.
  EXPECT_EQ(form.ClientArea()->size(), QSize(352, 418));

  const QImage surface = form.Picture1.Snapshot();
  const QImage shown = form.Picture1.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // 352 × 418 surface pixels at ratio 2 give 704 × 836 device pixels.
  ASSERT_EQ(shown.size(), QSize(704, 836));
  int mismatches = 0;
  // Only the band around the printed STAGE is compared, x 140 to 219 and y 0 to 39, which holds
  // CurrentX 150 and CurrentY 7.
  for (int y = 0; y < 40; ++y) {
    for (int x = 140; x < 220; ++x) {
      const QRgb pixel = surface.pixel(x, y);
      // d picks one of the four device pixels: d % 2 is the column offset and d / 2 the row, so
      // surface pixel (150, 7) checks (300, 14), (301, 14), (300, 15) and (301, 15).
      for (int d = 0; d < 4; ++d) mismatches += shown.pixel(2 * x + d % 2, 2 * y + d / 2) != pixel;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(HighDensityTest, TheSceneIsScaledByAWholeFactorWithoutSmoothing) {
  for (const bool paletteDevice : {false, true}) {
    SCOPED_TRACE(paletteDevice ? "palette device" : "true colour");
    ExpectScaledByTwo(paletteDevice);
  }
}

TEST_F(HighDensityTest, MouseUpGivesTheSurfacePixelUnderAFinePointerPosition) {
  SceneForm form;
  std::vector<std::pair<float, float>> releases;
  form.Picture1.OnMouseUp([&](std::int16_t, std::int16_t, float X, float Y) { releases.push_back({X, Y}); });
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  // Half a surface pixel is one device pixel here.
  const QPointF at(66.5, 28.5);
  // Sent by hand because QTest::mouseClick takes only whole-pixel QPoint positions; 66.5 must come
  // back as 66, the surface pixel that holds it.
  QMouseEvent release(QEvent::MouseButtonRelease, at, form.Picture1.Widget()->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.Picture1.Widget(), &release);
  QTest::mouseClick(form.Picture1.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(308, 28));
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0], std::make_pair(66.0f, 28.0f));
  EXPECT_EQ(releases[1], std::make_pair(308.0f, 28.0f));
  form.Unload();
}

}  // namespace
}  // namespace forms_test
