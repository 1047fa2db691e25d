/*
 * Builds inputs for the blit tests. PackedDib lays out a packed 8-bit bitmap in one byte vector: a
 * 40-byte header, a 1024-byte colour table filled from TestColour, then rows padded to four bytes.
 * Surface wraps a surface DC and reads and writes its 32-bit pixels by row.
 */
#include "dib_fixture.h"

#include <cstring>
#include <stdexcept>

namespace gdi_test {

uint32_t TestColour(uint8_t index) {
  // Red is the index itself, so all 256 indices give distinct colours. Index 1 gives red 1, green
  // 254 and blue 0x5B, always opaque.
  const uint32_t red = index, green = 255u - index, blue = index ^ 0x5Au;
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

PackedDib::PackedDib(int width, int height, const std::function<uint8_t(int, int)>& index)
    : width_(width), rows_(height < 0 ? -height : height) {
  // A 5-pixel row takes 8 bytes.
  const int stride = (width + 3) / 4 * 4;
  data_.assign(40 + 1024 + static_cast<size_t>(stride) * static_cast<size_t>(rows_), 0);
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(stride * rows_);
  header.biClrUsed = 256;
  std::memcpy(data_.data(), &header, sizeof header);
  for (int i = 0; i < 256; ++i) {
    const uint32_t colour = TestColour(static_cast<uint8_t>(i));
    // RGBQUAD holds blue, green, red, so the low byte of the colour word goes first.
    Colours()[i] =
        RGBQUAD{static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16), 0};
  }
  uint8_t* bits = data_.data() + 40 + 1024;
  for (int y = 0; y < rows_; ++y) {
    // With a positive height the rows are stored bottom-up, so the top row is written last; the
    // callback always gets y counted from the top.
    const int stored = height > 0 ? rows_ - 1 - y : y;
    for (int x = 0; x < width; ++x) bits[stored * stride + x] = index(x, y);
  }
}

Surface::Surface(int width, int height) : dc_(GdiCreateSurfaceDC(width, height)) {
  // GdiSurfacePixels reports the stride in bytes, and the division below turns it into 32-bit
  // words for indexing.
  pixels_ = GdiSurfacePixels(dc_, &width_, &height_, &stride_);
  if (pixels_ == nullptr) throw std::runtime_error("no surface");
  stride_ /= 4;
}

Surface::~Surface() { DeleteDC(dc_); }

// x and y must lie inside the surface.
uint32_t Surface::At(int x, int y) const { return pixels_[y * stride_ + x]; }
void Surface::Set(int x, int y, uint32_t pixel) { pixels_[y * stride_ + x] = pixel; }
void Surface::Fill(const std::function<uint32_t(int, int)>& pixel) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Set(x, y, pixel(x, y));
}

}  // namespace gdi_test
