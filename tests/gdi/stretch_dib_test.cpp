// The stretch blit: placement, source rows of bottom-up and top-down bitmaps, scaling, mirroring,
// clipping and bad calls, all on real surfaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "dib_fixture.h"
#include "win32/gdi.h"

namespace {

using gdi_test::kBlack;
using gdi_test::PackedDib;
using gdi_test::Surface;
using gdi_test::TestColour;

// Every pixel names its own position: column in the low bits, row in the high bits, so a
// surface pixel tells which source pixel it shows.
uint8_t Position(int x, int y) { return static_cast<uint8_t>((y % 16) << 4 | (x % 16)); }

// The source column and row (modulo 16) that a drawn surface pixel shows.
int ShownColumn(uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF) & 0xF; }
int ShownRow(uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF) >> 4; }

// Each pixel the index of its column, so that a surface pixel names its source column.
uint8_t Column(int x, int) { return static_cast<uint8_t>(x); }

int Draw(const Surface& surface, const PackedDib& dib, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
         DWORD rop = SRCCOPY) {
  return StretchDIBits(surface.dc(), x, y, w, h, sx, sy, sw, sh, dib.Bits(), dib.Info(), DIB_RGB_COLORS, rop);
}

TEST(StretchDIBits, WholeTileCoversExactlyItsRectangle) {
  Surface surface(352, 418);
  const PackedDib tile(46, 46, Position);
  EXPECT_EQ(Draw(surface, tile, 61, 127, 46, 46, 0, 0, 46, 46), 46);
  for (int y = 0; y < 418; ++y) {
    for (int x = 0; x < 352; ++x) {
      const bool inside = x >= 61 && x <= 106 && y >= 127 && y <= 172;
      ASSERT_EQ(surface.At(x, y), inside ? TestColour(Position(x - 61, y - 127)) : kBlack) << x << "," << y;
    }
  }
}

TEST(StretchDIBits, SourceRowsCountUpFromTheBottomOfABottomUpBitmap) {
  const PackedDib tile(46, 46, Position);
  Surface top(46, 12), bottom(46, 12);
  EXPECT_EQ(Draw(top, tile, 0, 0, 46, 12, 0, 34, 46, 12), 12);
  EXPECT_EQ(Draw(bottom, tile, 0, 0, 46, 12, 0, 0, 46, 12), 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 46; ++x) {
      ASSERT_EQ(top.At(x, y), TestColour(Position(x, y))) << x << "," << y;
      ASSERT_EQ(bottom.At(x, y), TestColour(Position(x, 34 + y))) << x << "," << y;
    }
  }
}

TEST(StretchDIBits, TopDownBitmapCountsSourceRowsFromTheTop) {
  const PackedDib bottomUp(46, 46, Position), topDown(46, -46, Position);
  Surface a(46, 46), b(46, 46);
  EXPECT_EQ(Draw(a, bottomUp, 0, 0, 46, 46, 0, 0, 46, 46), 46);
  EXPECT_EQ(Draw(b, topDown, 0, 0, 46, 46, 0, 0, 46, 46), 46);
  for (int y = 0; y < 46; ++y)
    for (int x = 0; x < 46; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;

  Surface part(46, 12);
  EXPECT_EQ(Draw(part, topDown, 0, 0, 46, 12, 0, 34, 46, 12), 12);
  for (int x = 0; x < 46; ++x) EXPECT_EQ(part.At(x, 0), TestColour(Position(x, 34)));
}

TEST(StretchDIBits, DoubleSizeRepeatsEveryPixelTwiceEachWay) {
  const PackedDib tile(46, 46, Position);
  Surface surface(92, 92);
  EXPECT_EQ(Draw(surface, tile, 0, 0, 92, 92, 0, 0, 46, 46), 92);
  for (int y = 0; y < 92; ++y)
    for (int x = 0; x < 92; ++x) ASSERT_EQ(surface.At(x, y), TestColour(Position(x / 2, y / 2))) << x << "," << y;
}

TEST(StretchDIBits, WideningShowsEverySourceColumnInOrder) {
  const PackedDib tile(46, 46, Column);
  Surface surface(48, 1);
  EXPECT_EQ(Draw(surface, tile, 0, 0, 48, 1, 0, 45, 46, 1), 1);
  std::set<uint32_t> shown;
  for (int x = 0; x < 48; ++x) {
    shown.insert(surface.At(x, 0));
    if (x > 0) {
      ASSERT_GE(surface.At(x, 0) >> 16 & 0xFF, surface.At(x - 1, 0) >> 16 & 0xFF);
    }
  }
  EXPECT_EQ(shown.size(), 46u);
}

TEST(StretchDIBits, ShrinkingSamplesAtPixelCentres) {
  const PackedDib tile(46, 46, Position);
  Surface surface(23, 23);
  EXPECT_EQ(Draw(surface, tile, 0, 0, 23, 23, 0, 0, 46, 46), 23);
  // Each surface pixel covers two source pixels each way and shows the one past its centre.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 23; ++x)
      ASSERT_EQ(surface.At(x, y), TestColour(Position(2 * x + 1, 2 * y + 1))) << x << "," << y;

  const PackedDib columns(46, 1, Column);
  Surface narrow(15, 1);
  EXPECT_EQ(Draw(narrow, columns, 0, 0, 15, 1, 0, 0, 46, 1), 1);
  for (int x = 1; x < 15; ++x) EXPECT_GT(narrow.At(x, 0) >> 16 & 0xFF, narrow.At(x - 1, 0) >> 16 & 0xFF);
}

TEST(StretchDIBits, NegativeDestinationSizesMirror) {
  const PackedDib tile(8, 4, Position);
  Surface surface(8, 4);
  // The rectangle between the edges x 8 and 0, y 4 and 0, with both signs flipped.
  EXPECT_EQ(Draw(surface, tile, 8, 4, -8, -4, 0, 0, 8, 4), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(surface.At(x, y), TestColour(Position(7 - x, 3 - y))) << x << "," << y;
}

// Drawing on a small surface shows exactly the window of the same draw on a surface large enough
// that nothing is cut.
TEST(StretchDIBits, ClippingAtEveryEdgeMatchesTheUncutDraw) {
  const PackedDib tile(46, 46, Position);
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {{-10, 5, 46, 46}, {5, -20, 46, 46}, {30, 5, 46, 46},    {5, 40, 46, 46},  {-30, -30, 92, 92},
                        {-5, -5, 23, 23}, {45, 45, 46, 46}, {-45, -45, 46, 46}, {20, 10, -46, 30}};
  for (const Case& c : cases) {
    Surface small(50, 50), large(250, 250);
    const int drawn = Draw(small, tile, c.x, c.y, c.w, c.h, 0, 0, 46, 46);
    Draw(large, tile, c.x + 100, c.y + 100, c.w, c.h, 0, 0, 46, 46);
    int expectedRows = 0;
    for (int y = 0; y < 50; ++y) {
      bool rowDrawn = false;
      for (int x = 0; x < 50; ++x) {
        ASSERT_EQ(small.At(x, y), large.At(x + 100, y + 100)) << c.x << "," << c.y << " at " << x << "," << y;
        rowDrawn = rowDrawn || small.At(x, y) != kBlack;
      }
      expectedRows += rowDrawn ? 1 : 0;
    }
    EXPECT_EQ(drawn, expectedRows) << c.x << "," << c.y;
  }
}

TEST(StretchDIBits, SourcePixelsOutsideTheBitmapLeaveTheSurfaceAlone) {
  const PackedDib tile(46, 46, Position);
  Surface surface(60, 60);
  // Source columns -10..35 and rows 20..65: the left 10 columns and the top 20 rows lie outside.
  EXPECT_EQ(Draw(surface, tile, 0, 0, 46, 46, -10, 20, 46, 46), 26);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 10 && x < 46 && y >= 20 && y < 46;
      ASSERT_EQ(surface.At(x, y), inside ? TestColour(Position(x - 10, y - 20)) : kBlack) << x << "," << y;
    }
  }
}

TEST(StretchDIBits, BadCallsDrawNothingAndReturnZero) {
  Surface surface(50, 50);
  PackedDib tile(46, 46, Position);
  const HDC dc = surface.dc();
  const void* bits = tile.Bits();
  const BITMAPINFO* info = tile.Info();
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 46, 46, 0, 0, 46, 46, bits, info, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(reinterpret_cast<HDC>(uintptr_t{32000}), 0, 0, 46, 46, 0, 0, 46, 46, bits, info, 0, SRCCOPY),
            0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 46, 46, 0, 0, 46, 46, nullptr, info, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 46, 46, 0, 0, 46, 46, bits, nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 46, 46, 0, 0, 46, 46, bits, info, 2, SRCCOPY), 0);  // no such colour use
  const int rectangles[][8] = {
      {50, 0, 46, 46, 0, 0, 46, 46},   // wholly right of the surface
      {-46, 0, 46, 46, 0, 0, 46, 46},  // wholly left
      {0, 50, 46, 46, 0, 0, 46, 46},   // wholly below
      {0, 0, 0, 46, 0, 0, 46, 46},     // no width
      {0, 0, 46, 0, 0, 0, 46, 46},     // no height
      {0, 0, 46, 46, 0, 0, 0, 46},     // no source width
      {0, 0, 46, 46, 46, 0, 46, 46},   // source wholly right of the bitmap
      {0, 0, 46, 46, 0, -46, 46, 46},  // source wholly below the bottom row
      {0, 0, 46, 46, 0, 0, 46, -46},   // a mirrored source lying below the bitmap
  };
  for (const auto& r : rectangles) {
    EXPECT_EQ(StretchDIBits(dc, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], bits, info, DIB_RGB_COLORS, SRCCOPY), 0)
        << r[0] << "," << r[1] << "," << r[2] << "," << r[3] << "," << r[4] << "," << r[5];
  }
  auto& header = tile.Header();
  const BITMAPINFOHEADER good = header;
  const auto expectRefused = [&](const char* what) {
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 46, 46, 0, 0, 46, 46, bits, info, DIB_RGB_COLORS, SRCCOPY), 0) << what;
    header = good;
  };
  header.biBitCount = 24;
  expectRefused("24 bits");
  header.biBitCount = 4;
  expectRefused("4 bits");
  header.biCompression = 1;
  expectRefused("run-length compression");
  header.biSize = 12;
  expectRefused("short header");
  header.biSize = 0x7FFFFFFF;
  expectRefused("header longer than any there is");
  header.biWidth = 0;
  expectRefused("no width");
  header.biWidth = -46;
  expectRefused("negative width");
  header.biHeight = 0;
  expectRefused("no height");
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(surface.At(x, y), kBlack) << x << "," << y;
}

// Sizes no bitmap can have fail the call before a row is read: the bits passed hold 46 x 46
// pixels, and every row beyond them would lie far outside.
TEST(StretchDIBits, HeadersWhoseImageNoBitmapCanHoldAreRefused) {
  Surface surface(50, 50);
  PackedDib tile(46, 46, Position);
  auto& header = tile.Header();
  const struct {
    const char* what;
    LONG width;
    LONG height;
  } headers[] = {
      {"a row of 2^31 bytes", INT32_MAX, 1},
      {"rows of 2^31 bytes, bottom-up", INT32_MAX, 2},
      {"rows of 2^31 bytes, top-down", INT32_MAX, -46},
      {"2^31 top-down rows", 1, INT32_MIN},
      {"2^31 rows", 4, 1 << 29},
      {"2^31 bytes from 2^16 by 2^15", 1 << 16, 1 << 15},
      {"2^31 bytes from rows of 2^29", 1 << 29, 4},
      {"an image of 2^62 bytes", INT32_MAX, INT32_MAX},
  };
  for (const auto& h : headers) {
    header.biWidth = h.width;
    header.biHeight = h.height;
    EXPECT_EQ(Draw(surface, tile, 0, 0, 46, 46, 0, 0, 46, 46), 0) << h.what;
  }
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(surface.At(x, y), kBlack) << x << "," << y;
  // The largest image there may be still draws; only its first 46 rows, of four bytes, are read.
  header.biWidth = 4;
  header.biHeight = INT32_MAX / 4;
  EXPECT_EQ(Draw(surface, tile, 0, 0, 4, 46, 0, 0, 4, 46), 46);
}

TEST(StretchDIBits, HugeStretchesAreCutToTheSurfaceWithoutOverflow) {
  const PackedDib tile(46, 46, Position);
  Surface surface(40, 40);
  EXPECT_EQ(Draw(surface, tile, -1000000000, -1000000000, 2000000000, 2000000000, 0, 0, 46, 46), 40);
  // The surface sits in the middle of the stretched image: its pixels show source pixel (22/23, 22/23).
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(ShownColumn(surface.At(x, y)), ShownColumn(surface.At(0, 0)));
  EXPECT_EQ(ShownColumn(surface.At(0, 0)), 23 % 16);
  EXPECT_EQ(ShownRow(surface.At(0, 0)), 23 % 16);
}

TEST(StretchDIBits, ColourTableOfPaletteIndicesUsesTheSelectedPalette) {
  Surface surface(4, 1);
  PackedDib dib(4, 1, [](int x, int) { return static_cast<uint8_t>(x); });
  auto* indices = reinterpret_cast<WORD*>(dib.Colours());
  for (WORD i = 0; i < 256; ++i) indices[i] = static_cast<WORD>(3 - i % 4);  // index i -> palette entry 3 - i
  struct {
    WORD version, count;
    PALETTEENTRY entries[4];
  } logical{0x300, 4, {{10, 0, 0, 0}, {20, 0, 0, 0}, {30, 0, 0, 0}, {40, 0, 0, 0}}};
  const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical));
  const HPALETTE saved = SelectPalette(surface.dc(), palette, FALSE);
  EXPECT_EQ(StretchDIBits(surface.dc(), 0, 0, 4, 1, 0, 0, 4, 1, dib.Bits(), dib.Info(), DIB_PAL_COLORS, SRCCOPY), 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.At(x, 0), 0xFF000000u | static_cast<uint32_t>(40 - 10 * x) << 16);
  SelectPalette(surface.dc(), saved, FALSE);
  DeleteObject(palette);
}

}  // namespace
