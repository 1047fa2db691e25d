// The picture box as a palette device: drawing writes indices, text is drawn in true colour over
// them, both look exactly as on a true-colour surface, and Refresh sends the window only what
// differs from what it shows.
#include <QImage>
#include <cstring>
#include <vector>

#include "forms_fixture.h"
#include "win32/gdi.h"
#include "window_pixels.h"

namespace forms_test {
namespace {

constexpr int kWidth = 120, kHeight = 80;
const forms::Font kFont{.Name = "ＭＳ Ｐゴシック", .Size = 15.75, .Charset = 128};

HDC ToHandle(std::int16_t value) { return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(value)); }

// 256 distinct colours, index i being red i, green 255 - i, blue i ^ 0x5A.
QRgb ColourOf(int i) { return qRgb(i, 255 - i, i ^ 0x5A); }
forms::Color ColorOf(int i) { return RGB(qRed(ColourOf(i)), qGreen(ColourOf(i)), qBlue(ColourOf(i))); }
// A background colour that the device shows exactly: others become the nearest it shows.
const forms::Color kBack = ColorOf(40);

// A packed 8-bit bitmap in those colours, whose index at (x, y from the top) `index` gives.
class Bitmap {
 public:
  Bitmap(int width, int height, const std::function<std::uint8_t(int, int)>& index)
      : width_(width), height_(height), stride_((width + 3) / 4 * 4), data_(40 + 1024 + stride_ * height) {
    BITMAPINFOHEADER header{static_cast<DWORD>(sizeof(BITMAPINFOHEADER)), width, height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    std::memcpy(data_.data(), &header, sizeof header);
    for (int i = 0; i < 256; ++i) {
      const QRgb c = ColourOf(i);
      const RGBQUAD entry{static_cast<BYTE>(qBlue(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qRed(c)), 0};
      std::memcpy(data_.data() + 40 + std::ptrdiff_t{4} * i, &entry, 4);
    }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) data_[40 + 1024 + (height - 1 - y) * stride_ + x] = index(x, y);
  }
  void Draw(forms::PictureBox& picture, int x, int y) const {
    StretchDIBits(ToHandle(picture.hDC()), x, y, width_, height_, 0, 0, width_, height_, data_.data() + 40 + 1024,
                  reinterpret_cast<const BITMAPINFO*>(data_.data()), DIB_RGB_COLORS, SRCCOPY);
  }

 private:
  int width_, height_, stride_;
  std::vector<std::uint8_t> data_;
};

// Loads the 256 colours into the picture's device, as the game's palette does before it draws.
void RealizeColours(forms::PictureBox& picture, int shift = 0) {
  std::vector<std::uint32_t> block(1 + 256);
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    const QRgb c = ColourOf((i + shift) % 256);
    logical->palPalEntry[i] = {static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)),
                               0};
  }
  const HPALETTE palette = CreatePalette(logical);
  const HDC dc = ToHandle(picture.hDC());
  const HPALETTE saved = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, saved, FALSE);
  DeleteObject(palette);
}

class PictureForm : public forms::Form {
 public:
  forms::PictureBox Picture1{*this};
  explicit PictureForm(bool palette) {
    SetClientSize(kWidth, kHeight);
    Picture1.Move(0, 0, kWidth, kHeight);
    Picture1.SetPaletteDevice(palette);
    Picture1.SetFont(kFont);
    if (palette) RealizeColours(Picture1);
    Picture1.SetBackColor(kBack);
  }
  void Caption(const std::string& text, double x, double y, forms::Color colour = 0x555555) {
    Picture1.SetForeColor(colour);
    Picture1.SetCurrentX(x);
    Picture1.SetCurrentY(y);
    Picture1.Print(text);
  }
};

// Stripes under the text, so that its smoothed edges mix with several colours.
std::uint8_t StripeIndex(int x, int y) { return static_cast<std::uint8_t>((x / 3 + y / 5) % 7 * 31); }
const Bitmap kStripes(kWidth, kHeight, StripeIndex);
const Bitmap kPatch(20, 10, [](int x, int) { return static_cast<std::uint8_t>(200 + x); });

using PalettePictureTest = FormsTest;

// The same drawing on both kinds of surface, step by step: blits, text over them, text covered by
// a blit in part, text changed after the background was drawn again.
TEST_F(PalettePictureTest, LooksExactlyAsATrueColourSurface) {
  PictureForm trueColour(false), palette(true);
  const std::vector<std::function<void(PictureForm&)>> steps = {
      [](PictureForm& f) { kStripes.Draw(f.Picture1, 0, 0); },
      [](PictureForm& f) { f.Caption("STAGE", 60 - 26.3, 7); },
      [](PictureForm& f) { f.Caption("01", 47.5, 40, 0xFFFFFF); },
      [](PictureForm& f) { kPatch.Draw(f.Picture1, 40, 12); },   // over part of the text
      [](PictureForm& f) { f.Caption("STAGE", 60 - 26.3, 7); },  // text over text
      [](PictureForm& f) { kStripes.Draw(f.Picture1, 0, 0); },
      [](PictureForm& f) { f.Caption("02", 47.5, 40, 0xFFFFFF); },
      [](PictureForm& f) { f.Picture1.Cls(); },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i](trueColour);
    steps[i](palette);
    ASSERT_EQ(palette.Picture1.Snapshot(), trueColour.Picture1.Snapshot());
  }
}

TEST_F(PalettePictureTest, RefreshSendsOnlyWhatDiffersFromTheWindow) {
  PictureForm form(true);
  kStripes.Draw(form.Picture1, 0, 0);
  form.Caption("STAGE", 30.5, 7);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  test_support::PaintRecorder recorder(form.Picture1.Widget());
  auto refresh = [&] {
    form.Picture1.Refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(test_support::ShownPixels(form.Picture1.Widget()), form.Picture1.Snapshot());
    return recorder.Take();
  };

  // The whole picture drawn again as it was, text and all: nothing to send.
  kStripes.Draw(form.Picture1, 0, 0);
  form.Caption("STAGE", 30.5, 7);
  EXPECT_EQ(refresh(), QRegion());

  kPatch.Draw(form.Picture1, 70, 50);
  const QRegion patch = refresh();
  EXPECT_FALSE(patch.isEmpty());
  EXPECT_EQ(patch - QRect(70, 50, 20, 10), QRegion());

  // New text in a frame drawn whole again: only around the text.
  kStripes.Draw(form.Picture1, 0, 0);
  kPatch.Draw(form.Picture1, 70, 50);
  form.Caption("STAGF", 30.5, 7);
  const QRegion text = refresh();
  EXPECT_FALSE(text.isEmpty());
  EXPECT_TRUE(QRect(0, 0, kWidth, 36).contains(text.boundingRect()));
  EXPECT_FALSE(text.intersects(QRect(70, 50, 20, 10)));

  // Other colours in the device's table change every pixel on screen.
  RealizeColours(form.Picture1, 1);
  EXPECT_EQ(refresh(), QRegion(0, 0, kWidth, kHeight));
  // Another palette of the same colours changes none.
  RealizeColours(form.Picture1, 1);
  EXPECT_EQ(refresh(), QRegion());
  form.Unload();
}

// Single pixels changed along rows of a drawing that does not start or end on an eight-pixel
// boundary: at either end, on both sides of such boundaries and with gaps wider than a refresh
// joins. Every one reaches the window, the wide gaps do not.
TEST_F(PalettePictureTest, RefreshFindsEveryChangedPixelOfARow) {
  PictureForm form(true);
  kStripes.Draw(form.Picture1, 0, 0);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  form.Picture1.Refresh();
  test_support::PaintRecorder recorder(form.Picture1.Widget());

  struct Row {
    int y;
    std::vector<int> changed, untouched;
  };
  const std::vector<Row> rows = {
      {45, {2, 9, 10, 17, 18, 116}, {60, 100}},
      {50, {3, 40, 41, 79, 88, 114}, {20, 64}},
      {77, {115}, {2, 90}},
  };
  constexpr int kLeft = 2, kRight = 117;
  auto changed = [&](int x, int y) {
    for (const Row& row : rows)
      if (row.y == y && std::find(row.changed.begin(), row.changed.end(), x) != row.changed.end()) return true;
    return false;
  };
  const Bitmap spotted(kRight - kLeft, kHeight, [&](int x, int y) {
    const std::uint8_t stripe = StripeIndex(x + kLeft, y);
    return changed(x + kLeft, y) ? static_cast<std::uint8_t>(stripe + 1) : stripe;
  });
  spotted.Draw(form.Picture1, kLeft, 0);
  form.Picture1.Refresh();
  QCoreApplication::processEvents();
  EXPECT_EQ(test_support::ShownPixels(form.Picture1.Widget()), form.Picture1.Snapshot());
  const QRegion sent = recorder.Take();
  for (const Row& row : rows) {
    for (int x : row.changed) EXPECT_TRUE(sent.contains(QPoint(x, row.y))) << x << "," << row.y;
    for (int x : row.untouched) EXPECT_FALSE(sent.contains(QPoint(x, row.y))) << x << "," << row.y;
  }
  EXPECT_FALSE(sent.intersects(QRect(0, 0, kWidth, 40)));
  form.Unload();
}

TEST_F(PalettePictureTest, ResizingKeepsTheIndicesColoursAndTextWhereTheyOverlap) {
  PictureForm form(true);
  kStripes.Draw(form.Picture1, 0, 0);
  form.Caption("01", 10, 10, 0xFFFFFF);
  const QImage before = form.Picture1.Snapshot();
  form.Picture1.SetWidth(60);
  form.Picture1.SetHeight(100);
  const QImage after = form.Picture1.Snapshot();
  ASSERT_EQ(after.size(), QSize(60, 100));
  EXPECT_EQ(after.copy(0, 0, 60, kHeight), before.copy(0, 0, 60, kHeight));
  EXPECT_EQ(after.pixel(30, 90), ColourOf(40));  // the new part has the background colour
}

}  // namespace
}  // namespace forms_test
