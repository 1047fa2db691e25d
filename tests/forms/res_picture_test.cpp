// Packed device-independent bitmaps as pictures.
#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

#include "forms/res_picture.h"
#include "forms_fixture.h"
#include "win32/gdi.h"

namespace forms_test {
namespace {

// A packed bitmap: header, colour table, rows padded to four bytes.
std::vector<unsigned char> PackedDib(int width, int height, int bits, const std::vector<RGBQUAD>& table,
                                     const std::vector<unsigned char>& rows) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bits);
  header.biCompression = BI_RGB;
  header.biClrUsed = static_cast<DWORD>(table.size());
  std::vector<unsigned char> dib(sizeof header + 4 * table.size() + rows.size());
  std::memcpy(dib.data(), &header, sizeof header);
  // Copies that may be empty: a 24-bit picture has no colour table.
  std::copy_n(reinterpret_cast<const unsigned char*>(table.data()), 4 * table.size(), dib.data() + sizeof header);
  std::copy(rows.begin(), rows.end(), dib.data() + sizeof header + 4 * table.size());
  return dib;
}

const std::vector<RGBQUAD> kTable = {{0, 0, 0, 0}, {0x30, 0x20, 0x10, 0}, {0xFF, 0xFF, 0xFF, 0}};

using ResPictureTest = FormsTest;

TEST_F(ResPictureTest, EveryDepthReadsBottomUpOrTopDownThroughItsColourTable) {
  struct Case {
    int bits;
    int height;                       // negative: top-down rows
    std::vector<unsigned char> rows;  // two rows of two pixels, each padded to four bytes
  };
  // The first stored row holds colours 1 and 2, the second 2 and 0.
  for (const Case& c : {Case{8, 2, {1, 2, 0, 0, 2, 0, 0, 0}}, Case{8, -2, {1, 2, 0, 0, 2, 0, 0, 0}},
                        Case{4, 2, {0x12, 0, 0, 0, 0x20, 0, 0, 0}}, Case{1, 2, {0x80, 0, 0, 0, 0x00, 0, 0, 0}},
                        Case{24, 2, {0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.bits * (c.height > 0 ? 1 : -1));
    const auto dib = PackedDib(2, c.height, c.bits, c.bits == 24 ? std::vector<RGBQUAD>{} : kTable, c.rows);
    const QImage picture = forms::PictureFromPackedDib(dib.data(), dib.size());
    ASSERT_EQ(picture.size(), QSize(2, 2));
    const int firstStored = c.height > 0 ? 1 : 0;  // bottom-up: the first stored row is the bottom one
    if (c.bits == 1) {
      EXPECT_EQ(picture.pixel(0, firstStored), qRgb(0x10, 0x20, 0x30));
      EXPECT_EQ(picture.pixel(1, firstStored), qRgb(0, 0, 0));
      continue;
    }
    EXPECT_EQ(picture.pixel(0, firstStored), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(picture.pixel(1, firstStored), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(picture.pixel(0, 1 - firstStored), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(picture.pixel(1, 1 - firstStored), qRgb(0, 0, 0));
  }
}

TEST_F(ResPictureTest, TruncatedOrUnsupportedBitmapsGiveANullPicture) {
  const auto good = PackedDib(2, 2, 8, kTable, {1, 2, 0, 0, 2, 0, 0, 0});
  ASSERT_FALSE(forms::PictureFromPackedDib(good.data(), good.size()).isNull());
  EXPECT_TRUE(forms::PictureFromPackedDib(good.data(), good.size() - 1).isNull());
  EXPECT_TRUE(forms::PictureFromPackedDib(good.data(), 10).isNull());
  EXPECT_TRUE(forms::PictureFromPackedDib(nullptr, 0).isNull());
  auto sixteen = good;
  sixteen[14] = 16;  // biBitCount
  EXPECT_TRUE(forms::PictureFromPackedDib(sixteen.data(), sixteen.size()).isNull());
  auto hugeTable = good;
  hugeTable[32] = 0xFF;  // biClrUsed beyond 256
  hugeTable[33] = 0xFF;
  EXPECT_TRUE(forms::PictureFromPackedDib(hugeTable.data(), hugeTable.size()).isNull());
}

}  // namespace
}  // namespace forms_test
