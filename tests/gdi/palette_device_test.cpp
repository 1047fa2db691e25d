// Palette devices: their colour table, blits that write colour indices, raster operations on the
// indices, and the bounds of what was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "dib_fixture.h"
#include "win32/gdi.h"

namespace {

using gdi_test::PackedDib;
using gdi_test::TestColour;

// A palette device of the given size that deletes itself.
class Device {
 public:
  Device(int width, int height) : dc_(GdiCreatePaletteSurfaceDC(width, height)) {
    indices_ = GdiSurfaceIndices(dc_, &width_, nullptr, &stride_);
  }
  ~Device() { DeleteDC(dc_); }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  HDC dc() const { return dc_; }
  uint8_t At(int x, int y) const { return indices_[y * stride_ + x]; }
  void Set(int x, int y, uint8_t index) { indices_[y * stride_ + x] = index; }
  std::vector<uint32_t> Colours() const {
    std::vector<uint32_t> colours(256);
    GdiSurfaceColours(dc_, colours.data());
    return colours;
  }
  // Loads the colours of `palette` as a foreground palette would, and selects the old one back.
  void Realize(HPALETTE palette) const {
    const HPALETTE saved = SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    SelectPalette(dc_, saved, FALSE);
  }

 private:
  HDC dc_;
  uint8_t* indices_ = nullptr;
  int width_ = 0;
  int stride_ = 0;
};

// A logical palette of the test colours, index for index.
class TestPalette {
 public:
  TestPalette() {
    block_.resize(1 + 256);
    auto* logical = reinterpret_cast<LOGPALETTE*>(block_.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
      const uint32_t colour = TestColour(static_cast<uint8_t>(i));
      logical->palPalEntry[i] = {static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8),
                                 static_cast<BYTE>(colour), 0};
    }
    palette_ = CreatePalette(logical);
  }
  ~TestPalette() { DeleteObject(palette_); }
  HPALETTE Get() const { return palette_; }

 private:
  std::vector<uint32_t> block_;
  HPALETTE palette_;
};

int Blit(const Device& device, const PackedDib& dib, int x, int y, UINT usage = DIB_RGB_COLORS, DWORD rop = SRCCOPY) {
  return StretchDIBits(device.dc(), x, y, dib.Width(), dib.Rows(), 0, 0, dib.Width(), dib.Rows(), dib.Bits(),
                       dib.Info(), usage, rop);
}

TEST(PaletteDevice, StartsAtIndexZeroShowingTheStaticColoursAndRealizeLoadsAPalette) {
  Device device(352, 418);
  int width = 0, height = 0, stride = 0;
  ASSERT_NE(GdiSurfaceIndices(device.dc(), &width, &height, &stride), nullptr);
  EXPECT_EQ(width, 352);
  EXPECT_EQ(height, 418);
  EXPECT_EQ(stride, 352);
  EXPECT_EQ(device.At(351, 417), 0);
  EXPECT_EQ(GdiSurfacePixels(device.dc(), nullptr, nullptr, nullptr), nullptr);

  std::vector<uint32_t> colours = device.Colours();
  EXPECT_EQ(colours[0], 0xFF000000u);
  EXPECT_EQ(colours[1], 0xFF800000u);
  EXPECT_EQ(colours[100], 0xFF000000u);
  EXPECT_EQ(colours[246], 0xFFFFFBF0u);
  EXPECT_EQ(colours[255], 0xFFFFFFFFu);

  // Selecting changes nothing; realising loads the entries, index for index, and counts as a
  // load of the table once: realising the same palette again loads nothing.
  const DWORD loads = GdiSurfaceColourLoads(device.dc());
  EXPECT_NE(loads, 0u);
  const TestPalette palette;
  const HPALETTE saved = SelectPalette(device.dc(), palette.Get(), FALSE);
  EXPECT_EQ(device.Colours(), colours);
  EXPECT_EQ(GdiSurfaceColourLoads(device.dc()), loads);
  EXPECT_EQ(RealizePalette(device.dc()), 256u);
  EXPECT_EQ(GdiSurfaceColourLoads(device.dc()), loads + 1);
  EXPECT_EQ(RealizePalette(device.dc()), 256u);
  EXPECT_EQ(GdiSurfaceColourLoads(device.dc()), loads + 1);
  SelectPalette(device.dc(), saved, FALSE);
  colours = device.Colours();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(colours[i], TestColour(static_cast<uint8_t>(i))) << i;

  const HDC trueColour = GdiCreateSurfaceDC(4, 4);
  EXPECT_EQ(GdiSurfaceIndices(trueColour, nullptr, nullptr, nullptr), nullptr);
  EXPECT_FALSE(GdiSurfaceColours(trueColour, colours.data()));
  EXPECT_EQ(GdiSurfaceColourLoads(trueColour), 0u);
  DeleteDC(trueColour);
}

// The result that an operation byte's truth table gives for colour indices, bit by bit.
uint8_t TruthTable(uint8_t operation, uint8_t pattern, uint8_t source, uint8_t destination) {
  uint8_t result = 0;
  for (int bit = 0; bit < 8; ++bit) {
    const unsigned p = pattern >> bit & 1, s = source >> bit & 1, d = destination >> bit & 1;
    result |= static_cast<uint8_t>((operation >> (p << 2 | s << 1 | d) & 1) << bit);
  }
  return result;
}

// A bitmap in the device's own colours keeps its indices, whether its table gives those colours
// (the quick way) or names them in the selected palette (the long way), and the raster operations
// act on the indices, the pattern being the index that shows the brush's colour.
TEST(PaletteDevice, OperationsActOnTheIndicesOfABitmapInTheDevicesColours) {
  std::mt19937 random(7);
  const PackedDib dib(16, 16, [&](int, int) { return static_cast<uint8_t>(random()); });
  PackedDib named(16, 16, [&](int x, int y) { return dib.Bits()[(15 - y) * 16 + x]; });
  auto* table = reinterpret_cast<WORD*>(named.Colours());
  for (WORD i = 0; i < 256; ++i) table[i] = i;
  const TestPalette palette;
  constexpr uint8_t kPattern = 0x5A;
  const uint32_t brushColour = TestColour(kPattern);
  const HBRUSH brush = CreateSolidBrush(RGB(brushColour >> 16 & 0xFF, brushColour >> 8 & 0xFF, brushColour & 0xFF));

  for (const DWORD rop : {SRCCOPY, SRCAND, SRCINVERT, SRCPAINT, NOTSRCCOPY, PATCOPY, 0x00B8074Au}) {
    SCOPED_TRACE(rop);
    Device quick(16, 16), slow(16, 16);
    std::vector<uint8_t> before(256);
    for (int i = 0; i < 256; ++i) before[i] = static_cast<uint8_t>(random());
    for (Device* device : {&quick, &slow}) {
      device->Realize(palette.Get());
      SelectObject(device->dc(), brush);
      for (int i = 0; i < 256; ++i) device->Set(i % 16, i / 16, before[i]);
    }
    ASSERT_EQ(Blit(quick, dib, 0, 0, DIB_RGB_COLORS, rop), 16);
    const HPALETTE saved = SelectPalette(slow.dc(), palette.Get(), FALSE);
    ASSERT_EQ(Blit(slow, named, 0, 0, DIB_PAL_COLORS, rop), 16);
    SelectPalette(slow.dc(), saved, FALSE);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const uint8_t source = dib.Bits()[(15 - y) * 16 + x];
        const uint8_t expected = TruthTable(static_cast<uint8_t>(rop >> 16), kPattern, source, before[y * 16 + x]);
        ASSERT_EQ(quick.At(x, y), expected) << x << "," << y;
        ASSERT_EQ(slow.At(x, y), expected) << x << "," << y;
      }
    }
  }
  DeleteObject(brush);
}

// Colours the device does not show become the index of the nearest one, the lowest of equals; an
// entry whose colour the device shows at the entry's own index keeps that index.
TEST(PaletteDevice, OtherColoursBecomeTheNearestIndex) {
  Device device(4, 1);
  struct {
    WORD version, count;
    PALETTEENTRY entries[4];
  } logical{0x300, 4, {{0, 0, 0, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}, {200, 0, 0, 0}}};
  const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical));
  device.Realize(palette);
  PackedDib dib(4, 1, [](int x, int) { return static_cast<uint8_t>(x); });
  dib.Header().biClrUsed = 4;
  const RGBQUAD colours[4] = {{0, 0, 255, 0}, {0, 0, 210, 0}, {0, 0, 255, 0}, {1, 0, 0, 0}};  // blue, green, red
  std::memcpy(dib.Colours(), colours, sizeof colours);
  ASSERT_EQ(Blit(device, dib, 0, 0), 1);
  EXPECT_EQ(device.At(0, 0), 1);  // red: the lower of the two reds
  EXPECT_EQ(device.At(1, 0), 3);  // 210 is nearest 200
  EXPECT_EQ(device.At(2, 0), 2);  // red at its own index
  EXPECT_EQ(device.At(3, 0), 0);  // near black
  DeleteObject(palette);
}

TEST(PaletteDevice, DrawnBoundsHoldEveryPixelDrawnSinceTheyWereLastTaken) {
  const PackedDib tile(46, 46, [](int, int) { return uint8_t{1}; });
  Device device(352, 418);
  const HDC trueColour = GdiCreateSurfaceDC(352, 418);
  for (const HDC dc : {device.dc(), trueColour}) {
    RECT bounds{1, 2, 3, 4};
    ASSERT_TRUE(GdiTakeDrawnBounds(dc, &bounds));
    EXPECT_EQ(bounds.right - bounds.left, 0);
    StretchDIBits(dc, 61, 127, 46, 46, 0, 0, 46, 46, tile.Bits(), tile.Info(), DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, -5, 400, 10, 46, 0, 0, 10, 46, tile.Bits(), tile.Info(), DIB_RGB_COLORS, SRCCOPY);  // cut
    ASSERT_TRUE(GdiTakeDrawnBounds(dc, &bounds));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 127);
    EXPECT_EQ(bounds.right, 107);
    EXPECT_EQ(bounds.bottom, 418);
    ASSERT_TRUE(GdiTakeDrawnBounds(dc, &bounds));
    EXPECT_EQ(bounds.bottom - bounds.top, 0);
  }
  DeleteDC(trueColour);
  RECT bounds;
  EXPECT_FALSE(GdiTakeDrawnBounds(trueColour, &bounds));
}

}  // namespace
