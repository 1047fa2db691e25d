// Raster operations: every operation byte against its truth table, bit by bit, on random pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "dib_fixture.h"
#include "win32/gdi.h"

namespace {

using gdi_test::PackedDib;
using gdi_test::Surface;
using gdi_test::TestColour;

constexpr int kSide = 16;

// The result that the operation byte's truth table gives, one colour bit at a time.
uint32_t TruthTable(uint8_t operation, uint32_t pattern, uint32_t source, uint32_t destination) {
  uint32_t result = 0xFF000000u;
  for (int bit = 0; bit < 24; ++bit) {
    const unsigned p = pattern >> bit & 1, s = source >> bit & 1, d = destination >> bit & 1;
    result |= static_cast<uint32_t>(operation >> (p << 2 | s << 1 | d) & 1) << bit;
  }
  return result;
}

class RasterOps : public ::testing::Test {
 protected:
  RasterOps()
      : dib_(kSide, kSide, [this](int, int) { return static_cast<uint8_t>(random_()); }),
        brush_(CreateSolidBrush(RGB(0x3C, 0xA5, 0x0F))) {
    SelectObject(surface_.dc(), brush_);
  }
  ~RasterOps() override { DeleteObject(brush_); }

  // Draws with `rop` over random destination pixels and checks every pixel against the table.
  void Check(DWORD rop, uint32_t pattern) {
    std::uniform_int_distribution<uint32_t> colours(0, 0xFFFFFF);
    surface_.Fill([&](int, int) { return 0xFF000000u | colours(random_); });
    uint32_t before[kSide][kSide];
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) before[y][x] = surface_.At(x, y);
    ASSERT_EQ(StretchDIBits(surface_.dc(), 0, 0, kSide, kSide, 0, 0, kSide, kSide, dib_.Bits(), dib_.Info(),
                            DIB_RGB_COLORS, rop),
              kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const uint32_t source = TestColour(dib_.Bits()[(kSide - 1 - y) * kSide + x]);
        ASSERT_EQ(surface_.At(x, y), TruthTable(static_cast<uint8_t>(rop >> 16), pattern, source, before[y][x]))
            << std::hex << "rop " << rop << " at " << std::dec << x << "," << y;
      }
    }
  }

  std::mt19937 random_{20240601};
  Surface surface_{kSide, kSide};
  PackedDib dib_;
  HBRUSH brush_;
};

TEST_F(RasterOps, EveryOperationByteFollowsItsTruthTable) {
  for (uint32_t operation = 0; operation < 256; ++operation) Check(operation << 16 | 0x20, 0xFF3CA50Fu);
}

TEST_F(RasterOps, OnlyBitsSixteenToTwentyThreeChooseTheOperation) {
  Check(0x008806C6, 0);  // the AND code with other low bits acts as SRCAND
  Check(SRCAND, 0);
  Check(0xFF660000 | 0x1234, 0);
  Check(SRCCOPY, 0);
}

TEST_F(RasterOps, PatternIsTheSelectedBrushAndWhiteByDefault) {
  Check(PATCOPY, 0xFF3CA50Fu);
  SelectObject(surface_.dc(), GetStockObject(WHITE_BRUSH));
  Check(PATCOPY, 0xFFFFFFFFu);
  Check(0x00A00000, 0xFFFFFFFFu);  // pattern AND destination
}

}  // namespace
