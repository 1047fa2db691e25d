/*
 * Turns a packed device-independent bitmap (a BITMAPINFOHEADER, then its colour table, then its
 * rows of pixels) into a Format_RGB32 QImage, and loads such a bitmap by number from the program's
 * own bitmap resources. Input it can't read gives a null image.
 */
#include "forms/res_picture.h"

#include <QImage>
#include <cstring>

#include "win32/gdi.h"
#include "win32/module.h"

namespace forms {

QImage PictureFromPackedDib(const void* data, std::size_t size) {
  BITMAPINFOHEADER header;
  if (data == nullptr || size < sizeof header) return {};
  std::memcpy(&header, data, sizeof header);
  const int bits = header.biBitCount;
  // Only uncompressed 1-, 4-, 8- and 24-bit bitmaps are read, with a positive width up to 16384
  // and a nonzero height within ±16384.
  if (header.biSize < sizeof header || header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biWidth > 16384 || header.biHeight > 16384 || header.biHeight < -16384 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24))
    return {};
  const int width = header.biWidth;
  const int height = header.biHeight > 0 ? header.biHeight : -header.biHeight;
  // 24-bit bitmaps have no table; otherwise biClrUsed counts, or 2^bits when it is 0, so 4 bits
  // give 16 entries. The table starts after biSize bytes, which may exceed the struct.
  const std::size_t colours = bits == 24 ? 0 : header.biClrUsed != 0 ? header.biClrUsed : std::size_t{1} << bits;
  // Rows are padded to whole 32-bit words: width 10 at 4 bits is 40 bits, (40+31)/32 = 2 words, 8
  // bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t tableOffset = header.biSize;
  const std::size_t pixelOffset = tableOffset + 4 * colours;
  if (colours > 256 || pixelOffset + stride * height > size) return {};

  const auto* bytes = static_cast<const unsigned char*>(data);
  auto tableColour = [&](std::size_t index) -> QRgb {
    // An index past the table reads as black.
    if (index >= colours) return qRgb(0, 0, 0);
    const unsigned char* quad = bytes + tableOffset + 4 * index;
    return qRgb(quad[2], quad[1], quad[0]);
  };

  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // A positive height stores rows bottom first, so y = 0 reads the last stored row.
    const int storedRow = header.biHeight > 0 ? height - 1 - y : y;
    const unsigned char* row = bytes + pixelOffset + stride * static_cast<std::size_t>(storedRow);
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        case 24: {
          const unsigned char* bgr = row + std::ptrdiff_t{3} * x;
          out[x] = qRgb(bgr[2], bgr[1], bgr[0]);
          break;
        }
        case 8: out[x] = tableColour(row[x]); break;
        // The high nibble holds the left pixel of each pair.
        case 4: out[x] = tableColour((row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F); break;
        // 1-bit rows hold the leftmost pixel in the top bit.
        default: out[x] = tableColour((row[x / 8] >> (7 - x % 8)) & 1); break;
      }
    }
  }
  return picture;
}

QImage LoadResPicture(std::uint16_t id) {
  const HMODULE program = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(id), RT_BITMAP);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(program, found);
  QImage picture = PictureFromPackedDib(LockResource(loaded), SizeofResource(program, found));
  FreeResource(loaded);
  return picture;
}

}  // namespace forms
