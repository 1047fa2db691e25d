// Device contexts, surfaces and the handle table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dib_fixture.h"
#include "win32/gdi.h"

namespace {

// Handles are compared as integers to check the range of numbers the table hands out.
uintptr_t Number(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

TEST(GdiObjects, HandlesFitSixteenBitsAndFreedNumbersComeBack) {
  const LOGPALETTE palette{0x300, 1, {{1, 2, 3, 0}}};
  std::vector<HPALETTE> made;
  // Palettes are created until creation fails, which leaves the handle table full.
  for (HPALETTE p; (p = CreatePalette(&palette)) != nullptr;) made.push_back(p);
  ASSERT_GT(made.size(), 30000u);  // the table fills up instead of handing out wider numbers
  for (HPALETTE p : made) {
    EXPECT_GE(Number(p), 1u);
    EXPECT_LE(Number(p), 32767u);
  }
  // With the table full, brush creation fails too, so all object kinds share one table.
  EXPECT_EQ(CreateSolidBrush(0), nullptr);
  ASSERT_TRUE(DeleteObject(made[100]));
  const HDC dc = GdiCreateSurfaceDC(4, 4);  // any kind of object takes the freed number
  EXPECT_EQ(Number(dc), Number(made[100]));
  EXPECT_TRUE(DeleteDC(dc));
  for (size_t i = 0; i < made.size(); ++i)
    if (i != 100) {
      ASSERT_TRUE(DeleteObject(made[i]));
    }

  const HDC first = GdiCreateSurfaceDC(1, 1);
  const HDC second = GdiCreateSurfaceDC(1, 1);
  ASSERT_TRUE(DeleteDC(first));
  const HDC third = GdiCreateSurfaceDC(1, 1);
  // The number just freed by first comes back for the next surface.
  EXPECT_EQ(third, first);
  DeleteDC(second);
  DeleteDC(third);
}

TEST(GdiObjects, NewSurfaceIsBlackAndOwnsItsPixels) {
  const HDC dc = GdiCreateSurfaceDC(352, 418);
  ASSERT_NE(dc, nullptr);
  int width = 0, height = 0, stride = 0;
  const uint32_t* pixels = GdiSurfacePixels(dc, &width, &height, &stride);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 352);
  EXPECT_EQ(height, 418);
  // A 352-pixel surface rows its pixels with no padding: 1408 bytes.
  EXPECT_EQ(stride, 352 * 4);
  for (int i = 0; i < width * height; ++i) ASSERT_EQ(pixels[i], gdi_test::kBlack) << i;
  EXPECT_TRUE(DeleteDC(dc));
  // A second delete of the same handle fails, and its pixels are no longer reachable.
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GdiSurfacePixels(dc, nullptr, nullptr, nullptr), nullptr);
}

TEST(GdiObjects, PixelsDCDrawsIntoTheCallersRowsAndLeavesTheirPadding) {
  constexpr int kWidth = 5, kHeight = 3, kStridePixels = 8;
  // Rows are 8 pixels wide for a 5-pixel image and are pre-filled with a marker, so any write into
  // the padding shows.
  std::vector<uint32_t> pixels(std::size_t{kStridePixels} * kHeight, 0x12345678u);
  const HDC dc = GdiCreatePixelsDC(pixels.data(), kWidth, kHeight, kStridePixels * 4);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GdiSurfacePixels(dc, nullptr, nullptr, nullptr), pixels.data());
  const gdi_test::PackedDib dib(kWidth, kHeight, [](int, int) { return uint8_t{7}; });
  // The call returns the number of scan lines it copied, here all 3.
  EXPECT_EQ(
      StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
      kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kStridePixels; ++x)
      EXPECT_EQ(pixels[y * kStridePixels + x], x < kWidth ? gdi_test::TestColour(7) : 0x12345678u) << x << "," << y;
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(pixels[0], gdi_test::TestColour(7));  // the caller's pixels outlive the context
}

TEST(GdiObjects, BadSurfacesAreRefused) {
  // Sixteen words are enough for a 4 x 4 surface.
  uint32_t pixels[16] = {};
  EXPECT_EQ(GdiCreateSurfaceDC(0, 10), nullptr);
  EXPECT_EQ(GdiCreateSurfaceDC(10, -1), nullptr);
  // A width of 1 << 20 pixels is refused.
  EXPECT_EQ(GdiCreateSurfaceDC(1 << 20, 1), nullptr);
  EXPECT_EQ(GdiCreatePixelsDC(nullptr, 4, 4, 16), nullptr);
  EXPECT_EQ(GdiCreatePixelsDC(pixels, 4, 4, 12), nullptr);  // stride shorter than a row
  EXPECT_EQ(GdiCreatePixelsDC(pixels, 4, 4, 18), nullptr);  // stride not whole pixels
  EXPECT_FALSE(DeleteDC(nullptr));
  // 40000 lies above 32767, so it never names an object.
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(uintptr_t{40000})));
}

TEST(GdiObjects, ObjectsOfOneKindAreNotTakenForAnother) {
  const LOGPALETTE logical{0x300, 1, {{1, 2, 3, 0}}};
  const HPALETTE palette = CreatePalette(&logical);
  const HDC dc = GdiCreateSurfaceDC(2, 2);
  // The palette's number, taken as a context, is not accepted by DeleteDC.
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(palette)));
  EXPECT_FALSE(DeleteObject(dc));  // a context goes with DeleteDC only
  EXPECT_EQ(SelectPalette(reinterpret_cast<HDC>(palette), palette, FALSE), nullptr);
  EXPECT_EQ(SelectObject(dc, palette), nullptr);  // palettes are selected with SelectPalette
  // Realizing on a number that is not a context reports GDI_ERROR.
  EXPECT_EQ(RealizePalette(reinterpret_cast<HDC>(palette)), GDI_ERROR);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, BrushSelectionReturnsThePreviousBrushAndDeletionFallsBackToWhite) {
  const HDC dc = GdiCreateSurfaceDC(2, 2);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  ASSERT_NE(red, nullptr);
  // A new context starts with the white stock brush selected.
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), red);
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(DeleteObject(red));
  // Deleting the selected red brush put the white stock brush back in its place.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects stay
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(BLACK_BRUSH));
  // Selecting into a null context returns null.
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(WHITE_BRUSH)), nullptr);
  DeleteDC(dc);
}

}  // namespace
