// Packed 8-bit bitmaps and surfaces for the blit tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "win32/gdi.h"

namespace gdi_test {

// A packed bitmap: header, 256-entry colour table, rows padded to four bytes. Height is signed as
// in the header: positive for bottom-up, negative for top-down rows.
class PackedDib {
 public:
  // index(x, yFromTop) gives each pixel's colour index.
  PackedDib(int width, int height, const std::function<uint8_t(int x, int yFromTop)>& index);

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(data_.data()); }
  BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(data_.data()); }
  RGBQUAD* Colours() { return reinterpret_cast<RGBQUAD*>(data_.data() + 40); }
  const uint8_t* Bits() const { return data_.data() + 40 + 1024; }
  int Width() const { return width_; }
  int Rows() const { return rows_; }

 private:
  int width_;
  int rows_;
  std::vector<uint8_t> data_;
};

// The surface word of a colour index of the default test colour table: every index a distinct colour.
uint32_t TestColour(uint8_t index);

// A surface DC that deletes itself.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  uint32_t At(int x, int y) const;
  void Set(int x, int y, uint32_t pixel);
  void Fill(const std::function<uint32_t(int x, int y)>& pixel);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  HDC dc_;
  uint32_t* pixels_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

inline constexpr uint32_t kBlack = 0xFF000000u;

}  // namespace gdi_test
