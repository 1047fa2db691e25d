/*
 * Serializes an indexed image into packed device-independent bitmap bytes held in memory. The info
 * header comes first, then the colour table as blue, green, red, zero quads, then the pixel rows
 * from bottom to top, each zero-padded to the stride. put16 and put32 write every multi-byte field
 * little-endian. At 8 bits a pixel takes one byte; any other depth packs two pixels per byte.
 */
#include "packed_dib.h"

namespace imageset {
namespace {

void put16(QByteArray& out, std::uint32_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

void put32(QByteArray& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

// Rounds the row's bit count up to whole 32-bit words. Example: width 5 at 4 bits is 20 bits, and
// (20 + 31) / 32 = 1 word, so 4 bytes; width 352 at 8 bits stays 352 bytes.
int dibStride(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

QByteArray packedDib(const IndexedImage& image, std::span<const QRgb> table, const DibFields& fields) {
  const int stride = dibStride(image.width, fields.bitsPerPixel);
  QByteArray out;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(image.width));
  put32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom row first
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(fields.bitsPerPixel));
  put32(out, 0);  // no compression
  put32(out, static_cast<std::uint32_t>(stride * image.height));
  // Both resolution fields are left at zero.
  put32(out, 0);
  put32(out, 0);
  put32(out, fields.colorsUsed);
  put32(out, fields.colorsImportant);
  for (QRgb c : table) {
    out.append(static_cast<char>(qBlue(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qRed(c)));
    out.append('\0');
  }
  for (int y = image.height - 1; y >= 0; --y) {
    QByteArray row(stride, '\0');
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t v = image.at(x, y);
      if (fields.bitsPerPixel == 8) {
        row[x] = static_cast<char>(v);
      } else {  // 4 bits: the left pixel in the high nibble
        const int shift = (x % 2 == 0) ? 4 : 0;
        // Example: x = 3 is odd, so it fills the low nibble of byte 1, after x = 2 filled that
        // byte's high nibble. The row starts zeroed, so OR is enough.
        row[x / 2] = static_cast<char>(row[x / 2] | ((v & 0x0F) << shift));
      }
    }
    out.append(row);
  }
  return out;
}

}  // namespace imageset
