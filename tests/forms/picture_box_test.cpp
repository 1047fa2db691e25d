// The picture box: its surface as a device context, its text output, its refresh and its mouse.
#include <QImage>
#include <QPainter>
#include <QRect>

#include "forms_fixture.h"
#include "win32/gdi.h"
#include "window_pixels.h"

namespace forms_test {
namespace {

constexpr forms::Color kGrey = 0x555555;  // RGB(85, 85, 85)
const forms::Font kCaptionFont{.Name = "ＭＳ Ｐゴシック", .Size = 15.75, .Charset = 128};

HDC ToHandle(std::int16_t value) { return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(value)); }

// The smallest rectangle that holds every pixel that differs between two images.
QRect ChangedPixels(const QImage& before, const QImage& after) {
  QRect changed;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  return changed;
}

class SurfaceForm : public forms::Form {
 public:
  forms::PictureBox Picture1{*this};
  SurfaceForm() {
    SetClientSize(352, 418);
    Picture1.Move(0, 0, 352, 418);
    Picture1.SetBackColor(0x000000);
    Picture1.SetFont(kCaptionFont);
  }
};

using PictureBoxTest = FormsTest;

TEST_F(PictureBoxTest, TheSurfaceIsADeviceContextOverTheImagesPixels) {
  SurfaceForm form;
  const std::int16_t handle = form.Picture1.hDC();
  ASSERT_NE(handle, 0);
  int width = 0, height = 0, stride = 0;
  std::uint32_t* pixels = GdiSurfacePixels(ToHandle(handle), &width, &height, &stride);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 352);
  EXPECT_EQ(height, 418);

  // A blit of a 2 × 2 bitmap into the device context shows in the picture box's image.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header = {static_cast<DWORD>(sizeof(BITMAPINFOHEADER)), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
  info.colors[1] = {0x30, 0x20, 0x10, 0};  // blue, green, red
  const std::uint8_t bits[8] = {1, 1, 0, 0, 1, 1, 0, 0};
  ASSERT_NE(StretchDIBits(ToHandle(handle), 10, 20, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  const QImage image = form.Picture1.Snapshot();
  EXPECT_EQ(image.pixel(10, 20), 0xFF102030u);
  EXPECT_EQ(image.pixel(11, 21), 0xFF102030u);
  EXPECT_EQ(image.pixel(12, 20), 0xFF000000u);
}

TEST_F(PictureBoxTest, MovingMakesANewSurfaceThatKeepsTheOverlap) {
  SurfaceForm form;
  form.Picture1.Move(0, 0, 40, 30);
  form.Picture1.SetCurrentX(2);
  form.Picture1.SetCurrentY(2);
  form.Picture1.SetForeColor(0xFFFFFF);
  form.Picture1.Print("A");
  const QImage small = form.Picture1.Snapshot();
  ASSERT_EQ(small.size(), QSize(40, 30));

  form.Picture1.SetWidth(352);
  form.Picture1.SetHeight(418);
  const QImage large = form.Picture1.Snapshot();
  ASSERT_EQ(large.size(), QSize(352, 418));
  EXPECT_EQ(large.copy(0, 0, 40, 30), small);
  int width = 0, height = 0, stride = 0;
  ASSERT_NE(GdiSurfacePixels(ToHandle(form.Picture1.hDC()), &width, &height, &stride), nullptr);
  EXPECT_EQ(QSize(width, height), QSize(352, 418));
  EXPECT_EQ(large.pixel(351, 417), 0xFF000000u);  // the new part has the background colour
}

TEST_F(PictureBoxTest, PrintDrawsWhereTextWidthSaysAndMovesToTheNextLine) {
  SurfaceForm form;
  EXPECT_EQ(forms::PointsToPixels(15.75), 21);
  form.Picture1.SetForeColor(kGrey);
  for (const std::string text : {"STAGE", "07", "123"}) {
    SCOPED_TRACE(text);
    const QImage before = form.Picture1.Snapshot();
    const double width = form.Picture1.TextWidth(text);
    const double x = 352.0 / 2 - width / 2;
    form.Picture1.SetCurrentX(x);
    form.Picture1.SetCurrentY(7);
    form.Picture1.Print(text);
    EXPECT_EQ(form.Picture1.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(form.Picture1.CurrentY(), 7 + form.Picture1.TextHeight());
    EXPECT_GE(form.Picture1.TextHeight(), 21);

    const QImage after = form.Picture1.Snapshot();
    const QRect ink = ChangedPixels(before, after);
    ASSERT_FALSE(ink.isEmpty());
    // The ink lies in the text's cell: no more than a pixel of glyph overhang at either side.
    EXPECT_GE(ink.left(), static_cast<int>(x) - 1);
    EXPECT_LE(ink.right(), static_cast<int>(x + width) + 1);
    EXPECT_GE(ink.top(), 7);
    EXPECT_LE(ink.bottom(), 7 + static_cast<int>(form.Picture1.TextHeight()));
    // And it fills that cell: the glyphs span most of the advance width.
    EXPECT_GE(ink.width(), width * 0.8);
    form.Picture1.Cls();
  }
}

TEST_F(PictureBoxTest, PrintLeavesThePixelsBetweenTheGlyphsAndUsesTheForeColour) {
  SurfaceForm form;
  // Stripes of two colours, 44 pixels wide, drawn through the device context.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header = {static_cast<DWORD>(sizeof(BITMAPINFOHEADER)), 8, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
  info.colors[0] = {0x40, 0x30, 0x20, 0};
  info.colors[1] = {0x00, 0x80, 0x00, 0};
  const std::uint8_t bits[8] = {0, 1, 0, 1, 0, 1, 0, 1};
  StretchDIBits(ToHandle(form.Picture1.hDC()), 0, 0, 352, 418, 0, 0, 8, 1, bits, reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS, SRCCOPY);

  form.Picture1.SetForeColor(0x0000FF);  // red
  form.Picture1.Print("■■■■■■");
  const QImage image = form.Picture1.Snapshot();
  int red = 0, stripeA = 0, stripeB = 0;
  for (int y = 0; y < static_cast<int>(form.Picture1.TextHeight()); ++y) {
    for (int x = 0; x < static_cast<int>(form.Picture1.TextWidth("■■■■■■")); ++x) {
      const QRgb pixel = image.pixel(x, y);
      red += pixel == 0xFFFF0000u;
      stripeA += pixel == 0xFF203040u;
      stripeB += pixel == 0xFF008000u;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(stripeA, 10);  // no box behind the text
  EXPECT_GT(stripeB, 10);
}

// The window shows the box's image as soon as it is refreshed, on either kind of surface and
// wherever the box lies in the window, and the window around the box stays as it was.
TEST_F(PictureBoxTest, RefreshShowsTheImageOnScreenAtOnce) {
  for (const bool palette : {false, true}) {
    SCOPED_TRACE(palette ? "palette device" : "true colour");
    SurfaceForm form;
    form.Picture1.SetPaletteDevice(palette);
    const QRect box(37, 21, 200, 150);
    form.Picture1.Move(box.x(), box.y(), box.width(), box.height());
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
    const QImage before = test_support::ShownPixels(form.ClientArea());
    form.Picture1.SetForeColor(0xFFFFFF);
    form.Picture1.Print("STAGE");
    form.Picture1.Refresh();
    const QImage after = test_support::ShownPixels(form.ClientArea());
    EXPECT_EQ(after.copy(box), form.Picture1.Snapshot());
    QImage around = after;
    QPainter(&around).drawImage(box.topLeft(), before.copy(box));
    EXPECT_EQ(around, before);
    form.Unload();
  }
}

TEST_F(PictureBoxTest, MouseUpGivesButtonShiftAndSurfacePixels) {
  SurfaceForm form;
  struct Release {
    std::int16_t button, shift;
    float x, y;
  };
  std::vector<Release> releases;
  form.Picture1.OnMouseUp([&](std::int16_t Button, std::int16_t Shift, float X, float Y) {
    releases.push_back({Button, Shift, X, Y});
  });
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  QTest::mouseClick(form.Picture1.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(66, 28));
  QTest::mouseClick(form.Picture1.Widget(), Qt::RightButton, Qt::ShiftModifier, QPoint(308, 28));
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[0].button, forms::kLeftButton);
  EXPECT_EQ(releases[0].shift, 0);
  EXPECT_EQ(releases[0].x, 66.0f);
  EXPECT_EQ(releases[0].y, 28.0f);
  EXPECT_EQ(releases[1].button, forms::kRightButton);
  EXPECT_EQ(releases[1].shift, forms::kShiftMask);
  EXPECT_EQ(releases[1].x, 308.0f);
  form.Unload();
}

}  // namespace
}  // namespace forms_test
