// The shared palette: its open count, the results of opening and closing, its colours, and its
// selection around a batch of draws; and the palette build on headers the image set never has.
#include <array>

#include "drawlib_fixture.h"
#include "palette_build.h"

namespace drawlib_test {
namespace {

std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
  std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
  GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
  return entries;
}

uint32_t Rgb(const PALETTEENTRY& e) {
  return static_cast<uint32_t>(e.peRed) << 16 | static_cast<uint32_t>(e.peGreen) << 8 | e.peBlue;
}

// The palette that StartDraw selects, as EndDraw hands it back.
HPALETTE SelectedByStartDraw(const Exports& lib) {
  Surface surface(4, 4);
  lib.startDraw(surface.dc());
  return lib.endDraw(surface.dc());
}

class SharedPalette : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(Library(), nullptr); }
  const Exports& lib = BoundExports();
};

TEST_F(SharedPalette, OpenAndCloseCountAndReport) {
  EXPECT_EQ(lib.open(), 0);  // built; the release status
  const HPALETTE built = SelectedByStartDraw(lib);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(lib.open(), 2);
  EXPECT_EQ(SelectedByStartDraw(lib), built);  // the second open builds nothing
  EXPECT_EQ(lib.close(), 1);
  EXPECT_EQ(GetPaletteEntries(built, 0, 0, nullptr), 256u);  // still there
  EXPECT_NE(lib.close(), 0);                                 // deleted, and the deletion succeeded
  EXPECT_EQ(GetPaletteEntries(built, 0, 0, nullptr), 0u);

  EXPECT_EQ(lib.open(), 0);  // built again
  EXPECT_EQ(Entries(SelectedByStartDraw(lib)).size(), 256u);
  EXPECT_NE(lib.close(), 0);
}

TEST_F(SharedPalette, CloseWithoutOpenDeletesNothing) {
  EXPECT_EQ(lib.close(), 0);
  // The count stayed at zero: the next two opens count 1 and 2, and two closes end it.
  EXPECT_EQ(lib.open(), 0);
  EXPECT_EQ(lib.open(), 2);
  EXPECT_EQ(lib.close(), 1);
  EXPECT_NE(lib.close(), 0);
}

TEST_F(SharedPalette, HoldsTheColourTableOfBitmap10000) {
  lib.open();
  const std::vector<PALETTEENTRY> entries = Entries(SelectedByStartDraw(lib));
  lib.close();
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(Rgb(entries[1]), 0x800000u);
  const Bitmap source(10000);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(Rgb(entries[i]), source.tableColour(i)) << i;
    EXPECT_EQ(entries[i].peFlags, 0) << i;
  }
}

TEST_F(SharedPalette, StartDrawSelectsAndRealisesEndDrawPutsBack) {
  lib.open();
  Surface surface(8, 8);
  std::array<uint8_t, 8 + 4 * 2> block{};
  auto* description = reinterpret_cast<LOGPALETTE*>(block.data());
  description->palVersion = 0x300;
  description->palNumEntries = 2;
  const HPALETTE own = CreatePalette(description);
  ASSERT_NE(own, nullptr);
  SelectPalette(surface.dc(), own, FALSE);

  EXPECT_EQ(lib.startDraw(surface.dc()), 256);  // every entry mapped
  const HPALETTE used = lib.endDraw(surface.dc());
  EXPECT_EQ(Entries(used).size(), 256u);
  // EndDraw put the context's own palette back.
  EXPECT_EQ(SelectPalette(surface.dc(), own, FALSE), own);

  // A second StartDraw inside the bracket overwrites the saved palette with the shared one.
  lib.startDraw(surface.dc());
  lib.startDraw(surface.dc());
  EXPECT_EQ(lib.endDraw(surface.dc()), used);
  EXPECT_EQ(SelectPalette(surface.dc(), own, FALSE), used);
  lib.close();
  DeleteObject(own);
}

// A packed bitmap header with a colour table of `tableEntries` entries, entry i holding blue i,
// green 2i, red 3i.
std::vector<uint8_t> SyntheticBitmap(uint32_t headerSize, uint16_t bitCount, uint32_t colorsUsed, int tableEntries) {
  std::vector<uint8_t> bytes(40 + 4 * static_cast<size_t>(tableEntries));
  BITMAPINFOHEADER header{};
  header.biSize = headerSize;
  header.biWidth = 1;
  header.biHeight = 1;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biClrUsed = colorsUsed;
  std::memcpy(bytes.data(), &header, sizeof header);
  for (int i = 0; i < tableEntries; ++i) {
    bytes[40 + 4 * i] = static_cast<uint8_t>(i);
    bytes[41 + 4 * i] = static_cast<uint8_t>(2 * i);
    bytes[42 + 4 * i] = static_cast<uint8_t>(3 * i);
  }
  return bytes;
}

struct BuildCase {
  const char* name;
  uint32_t headerSize;
  uint16_t bitCount;
  uint32_t colorsUsed;
  int expectedEntries;  // 0: no palette
  WORD expectedCount;   // UsedColorCount afterwards, starting from 77
};

TEST(PaletteBuild, FromHeadersOfEveryKind) {
  const BuildCase cases[] = {
      {"8 bits, colours used 0", 40, 8, 0, 256, 256},
      {"8 bits, colours used 256", 40, 8, 256, 256, 256},
      {"8 bits, colours used 5", 40, 8, 5, 5, 5},
      {"4 bits, colours used 0", 40, 4, 0, 16, 16},
      {"1 bit, colours used 0", 40, 1, 0, 2, 2},
      {"16 bits, colours used 0", 40, 16, 0, 0, 0},
      {"header size 12", 12, 8, 0, 0, 77},
      {"header size 124", 124, 8, 256, 0, 77},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bitmap = SyntheticBitmap(c.headerSize, c.bitCount, c.colorsUsed, 256);
    WORD count = 77;
    const HPALETTE palette = drawlib::BuildUsedPalette(reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data()), count);
    EXPECT_EQ(count, c.expectedCount);
    if (c.expectedEntries == 0) {
      EXPECT_EQ(palette, nullptr);
      continue;
    }
    const std::vector<PALETTEENTRY> entries = Entries(palette);
    ASSERT_EQ(entries.size(), static_cast<size_t>(c.expectedEntries));
    for (int i = 0; i < c.expectedEntries; ++i) {
      EXPECT_EQ(entries[i].peRed, static_cast<uint8_t>(3 * i));
      EXPECT_EQ(entries[i].peGreen, static_cast<uint8_t>(2 * i));
      EXPECT_EQ(entries[i].peBlue, static_cast<uint8_t>(i));
      EXPECT_EQ(entries[i].peFlags, 0);
    }
    DeleteObject(palette);
  }
}

TEST(PaletteBuild, TwentyFourBitsWithoutTableGivesTheCube) {
  const std::vector<uint8_t> bitmap = SyntheticBitmap(40, 24, 0, 0);
  WORD count = 0;
  const HPALETTE palette = drawlib::BuildUsedPalette(reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data()), count);
  EXPECT_EQ(count, 256);
  const std::vector<PALETTEENTRY> entries = Entries(palette);
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(Rgb(entries[0]), 0x000000u);
  EXPECT_EQ(Rgb(entries[1]), 0x200000u);
  EXPECT_EQ(Rgb(entries[8]), 0x002000u);
  EXPECT_EQ(Rgb(entries[64]), 0x000040u);
  EXPECT_EQ(Rgb(entries[255]), 0xE0E0C0u);
  DeleteObject(palette);
}

}  // namespace
}  // namespace drawlib_test

namespace drawlib_test {
namespace {

// A library whose resources lack bitmap 10000 opens and closes as usual without a palette, and
// its draws still run.
TEST(WithoutPaletteSource, OpensWithoutAPaletteAndStillDraws) {
  const HMODULE library = LoadLibraryA("drawlibnopalette.dll");
  ASSERT_NE(library, nullptr);
  auto bind = [&](const char* name) { return reinterpret_cast<void (*)()>(GetProcAddress(library, name)); };
  const auto open = reinterpret_cast<decltype(&OpenUsedColors)>(bind("OpenUsedColors"));
  const auto close = reinterpret_cast<decltype(&CloseUsedColors)>(bind("CloseUsedColors"));
  const auto startDraw = reinterpret_cast<decltype(&StartDraw)>(bind("StartDraw"));
  const auto endDraw = reinterpret_cast<decltype(&EndDraw)>(bind("EndDraw"));
  const auto draw = reinterpret_cast<decltype(&DrawBitmap)>(bind("DrawBitmap"));
  EXPECT_EQ(open(), 0);
  Surface surface(46, 46, 0x123456);
  startDraw(surface.dc());
  EXPECT_EQ(endDraw(surface.dc()), nullptr);  // nothing was selected
  EXPECT_EQ(draw(surface.dc(), 0, 0, 10021, kCopy), 0);
  EXPECT_EQ(draw(surface.dc(), 0, 0, 10000, kCopy), 0);
  close();
  FreeLibrary(library);
}

}  // namespace
}  // namespace drawlib_test
