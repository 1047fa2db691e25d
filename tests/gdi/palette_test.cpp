// Logical palettes: creation, selection, realisation, entries and deletion.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "win32/gdi.h"

namespace {

// A LOGPALETTE with `count` entries in a block of the size the structure needs.
class LogicalPalette {
 public:
  // A count of zero still reserves room for one entry, so Get() always points at writable memory;
  // the count itself is stored unchecked so that the refused sizes 0 and 257 can be built. Entry i
  // holds red i, green 255 - i and blue i / 2, so entry 251 has red 251; past 255 the bytes wrap.
  explicit LogicalPalette(int count, WORD version = 0x300)
      : block_(4 + 4 * static_cast<size_t>(count > 0 ? count : 1)) {
    auto* palette = Get();
    palette->palVersion = version;
    palette->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
      palette->palPalEntry[i] =
          PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
  }
  // The pointer stays valid while this object lives, since the block is never resized after
  // construction.
  LOGPALETTE* Get() { return reinterpret_cast<LOGPALETTE*>(block_.data()); }

 private:
  std::vector<uint32_t> block_;  // four-byte words keep the structure aligned
};

// With a null buffer, GetPaletteEntries returns how many entries the palette holds, which confirms
// that each accepted count was kept.
TEST(GdiPalette, CreationAcceptsOneTo256EntriesOfVersion300Only) {
  for (int count : {1, 20, 256}) {
    LogicalPalette logical(count);
    const HPALETTE palette = CreatePalette(logical.Get());
    ASSERT_NE(palette, nullptr) << count;
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), static_cast<UINT>(count));
    EXPECT_TRUE(DeleteObject(palette));
  }
  // All three still give CreatePalette a readable block, so only the count or the version causes
  // the refusal.
  LogicalPalette empty(0), tooMany(257), oldVersion(16, 0x200);
  EXPECT_EQ(CreatePalette(empty.Get()), nullptr);
  EXPECT_EQ(CreatePalette(tooMany.Get()), nullptr);
  EXPECT_EQ(CreatePalette(oldVersion.Get()), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

// A request that runs past the end is cut to the entries that exist: from 250, 20 entries yield
// only 250 to 255, which is 6, and entries[1] is entry 251 with red 251. A start of 256 yields
// none, and so does a deleted handle.
TEST(GdiPalette, EntriesComeBackAsGivenAndRangesAreCut) {
  LogicalPalette logical(256);
  const HPALETTE palette = CreatePalette(logical.Get());
  PALETTEENTRY entries[256] = {};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
  EXPECT_EQ(std::memcmp(entries, logical.Get()->palPalEntry, sizeof entries), 0);
  EXPECT_EQ(GetPaletteEntries(palette, 250, 20, entries), 6u);
  EXPECT_EQ(entries[1].peRed, 251);
  EXPECT_EQ(GetPaletteEntries(palette, 256, 1, entries), 0u);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 1, entries), 0u);
  EXPECT_FALSE(DeleteObject(palette));
}

// A fresh context already has the stock default palette selected, so realising it counts its 20
// entries, and the first selection hands that palette back.
TEST(GdiPalette, NewContextHoldsTheDefaultPaletteOfTwentyStaticColours) {
  const auto defaultPalette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  ASSERT_NE(defaultPalette, nullptr);
  PALETTEENTRY entries[20] = {};
  ASSERT_EQ(GetPaletteEntries(defaultPalette, 0, 20, entries), 20u);
  EXPECT_EQ(entries[1].peRed, 0x80);
  EXPECT_EQ(entries[19].peGreen, 0xFF);
  const HDC dc = GdiCreateSurfaceDC(8, 8);
  EXPECT_EQ(RealizePalette(dc), 20u);
  LogicalPalette logical(16);
  const HPALETTE palette = CreatePalette(logical.Get());
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), defaultPalette);
  DeleteObject(palette);
  DeleteDC(dc);
}

// RealizePalette returns the entry count of whichever palette is selected at the time (256, then
// 16). Passing TRUE as the background flag still selects the palette.
TEST(GdiPalette, SelectReturnsThePreviousPaletteAndRealizeCountsTheSelectedOne) {
  const HDC dc = GdiCreateSurfaceDC(8, 8);
  LogicalPalette big(256), small(16);
  const HPALETTE used = CreatePalette(big.Get());
  const HPALETTE other = CreatePalette(small.Get());

  const HPALETTE saved = SelectPalette(dc, used, FALSE);
  EXPECT_EQ(saved, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(dc), 256u);
  EXPECT_EQ(SelectPalette(dc, other, TRUE), used);
  EXPECT_EQ(RealizePalette(dc), 16u);
  EXPECT_EQ(SelectPalette(dc, saved, FALSE), other);

  // Bad handles change nothing.
  EXPECT_EQ(SelectPalette(nullptr, used, FALSE), nullptr);
  // A null palette and an unknown handle value are refused alike.
  EXPECT_EQ(SelectPalette(dc, nullptr, FALSE), nullptr);
  EXPECT_EQ(SelectPalette(dc, reinterpret_cast<HPALETTE>(uintptr_t{31000}), FALSE), nullptr);
  EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
  EXPECT_EQ(SelectPalette(dc, used, FALSE), saved);

  // Deleting the selected palette leaves the context on the default palette.
  EXPECT_TRUE(DeleteObject(used));
  // Twenty entries means the default palette took the place of the deleted one, and the next
  // selection reports it as the previous palette.
  EXPECT_EQ(RealizePalette(dc), 20u);
  EXPECT_EQ(SelectPalette(dc, other, FALSE), saved);
  DeleteObject(other);
  DeleteDC(dc);
}

}  // namespace
