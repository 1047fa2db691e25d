/*
 * Builds a GDI logical palette from a packed bitmap's info header. It copies the colour table that
 * directly follows a 40-byte header, or, for a 24-bit bitmap without a table, generates a fixed
 * colour cube. The entries go into a zeroed LocalAlloc description, which is freed once
 * CreatePalette has run.
 */
#include "palette_build.h"

#include "win32/module.h"

namespace drawlib {
namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr WORD kPaletteVersion = 0x300;
constexpr WORD kCubeEntries = 256;

// Table length implied by the bit depth when biClrUsed is zero; any other depth gives 0, which
// only a 24-bit bitmap survives.
WORD ColorsForBitCount(WORD bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// A zero-filled palette description of `count` entries with its version and count written.
LOGPALETTE* NewDescription(WORD count) {
  // LPTR zero-fills, so every peFlags stays 0.
  auto* description = static_cast<LOGPALETTE*>(LocalAlloc(LPTR, 4 * static_cast<size_t>(count) + 8));
  if (description == nullptr) return nullptr;
  description->palVersion = kPaletteVersion;
  description->palNumEntries = count;
  return description;
}

}  // namespace

HPALETTE BuildUsedPalette(const BITMAPINFOHEADER* header, WORD& usedColorCount) {
  if (header->biSize != kInfoHeaderSize) return nullptr;
  const WORD count =
      header->biClrUsed != 0 ? static_cast<WORD>(header->biClrUsed) : ColorsForBitCount(header->biBitCount);
  usedColorCount = count;
  LOGPALETTE* description = nullptr;
  if (count != 0) {
    description = NewDescription(count);
    if (description == nullptr) return nullptr;
    // The RGBQUAD table starts right after the 40-byte header.
    const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + kInfoHeaderSize);
    for (WORD i = 0; i < count; ++i) {
      PALETTEENTRY& entry = description->palPalEntry[i];
      entry.peRed = table[i].rgbRed;
      entry.peGreen = table[i].rgbGreen;
      entry.peBlue = table[i].rgbBlue;
    }
  } else if (header->biBitCount == 24) {
    // No table: a cube of 8 red, 8 green and 4 blue levels, red running fastest.
    usedColorCount = kCubeEntries;
    description = NewDescription(kCubeEntries);
    if (description == nullptr) return nullptr;
    for (int i = 0; i < kCubeEntries; ++i) {
      PALETTEENTRY& entry = description->palPalEntry[i];
      // For example, i = 73 gives red 32 × 1 = 32, green 32 × (9 % 8) = 32 and blue 64 × 1 = 64.
      entry.peRed = static_cast<BYTE>(32 * (i % 8));
      entry.peGreen = static_cast<BYTE>(32 * ((i / 8) % 8));
      entry.peBlue = static_cast<BYTE>(64 * (i / 64));
    }
  } else {
    return nullptr;
  }
  HPALETTE palette = CreatePalette(description);
  // The description is freed whether or not CreatePalette succeeded.
  LocalFree(description);
  return palette;
}

}  // namespace drawlib
