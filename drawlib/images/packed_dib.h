// Packed device-independent bitmaps: a 40-byte info header, the colour table, then the pixel
// rows bottom row first, each padded to a multiple of four bytes; no file header in front.
#pragma once

#include "indexed_image.h"

#include <QByteArray>
#include <QRgb>

#include <cstdint>
#include <span>

namespace imageset {

struct DibFields {
  int bitsPerPixel = 8;          // 8 or 4
  std::uint32_t colorsUsed = 0;  // the header's colours-used field
  std::uint32_t colorsImportant = 0;
};

QByteArray packedDib(const IndexedImage& image, std::span<const QRgb> table, const DibFields& fields);

int dibStride(int width, int bitsPerPixel);

}  // namespace imageset
