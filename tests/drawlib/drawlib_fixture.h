// The drawing library as the game sees it: loaded by its file name, its operations bound by name,
// its bitmaps read from its own resource table; and true-colour surfaces to draw on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "drawlib/exports.h"
#include "win32/gdi.h"
#include "win32/module.h"

namespace drawlib_test {

inline constexpr uint32_t kCopy = 0x00CC0020u;
inline constexpr uint32_t kAnd = 0x008806C6u;
inline constexpr uint32_t kXor = 0x00660046u;
inline constexpr int kInfoHeaderSize = 40;
inline constexpr int kTableEntries = 256;
inline constexpr int kPixelOffset = kInfoHeaderSize + 4 * kTableEntries;

inline const std::vector<int>& AllBitmapIds() {
  static const std::vector<int> ids = {102,   10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10020, 10021,
                                       10022, 10023, 10024, 10025, 10026, 10027, 10028, 10029, 10030, 10031};
  return ids;
}

struct Exports {
  decltype(&OpenUsedColors) open;
  decltype(&CloseUsedColors) close;
  decltype(&StartDraw) startDraw;
  decltype(&EndDraw) endDraw;
  decltype(&DrawBitmap) draw;
  decltype(&DrawBitmap2) draw2;
  decltype(&DrawBitmap3) draw3;
};

inline HMODULE Library() {
  static const HMODULE library = LoadLibraryA("ringshift.dll");
  return library;
}

template <typename F>
F Bind(const char* name) {
  // Through the generic function pointer type, which converts to any other without complaint.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(Library(), name)));
}

inline const Exports& BoundExports() {
  static const Exports exports = {
      Bind<decltype(&OpenUsedColors)>("OpenUsedColors"), Bind<decltype(&CloseUsedColors)>("CloseUsedColors"),
      Bind<decltype(&StartDraw)>("StartDraw"),           Bind<decltype(&EndDraw)>("EndDraw"),
      Bind<decltype(&DrawBitmap)>("DrawBitmap"),         Bind<decltype(&DrawBitmap2)>("DrawBitmap2"),
      Bind<decltype(&DrawBitmap3)>("DrawBitmap3")};
  return exports;
}

// The bytes of one bitmap resource of the library; empty when there is none.
inline std::span<const uint8_t> BitmapResource(int id) {
  const HRSRC found = FindResourceA(Library(), MAKEINTRESOURCEA(id), RT_BITMAP);
  if (found == nullptr) return {};
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(Library(), found)));
  return {data, SizeofResource(Library(), found)};
}

inline int32_t Field32(std::span<const uint8_t> bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

inline uint16_t Field16(std::span<const uint8_t> bytes, size_t offset) {
  uint16_t value;
  std::memcpy(&value, bytes.data() + offset, 2);
  return value;
}

// A packed 8-bit bitmap of the shared set, read as the game's draws read it.
struct Bitmap {
  int width = 0, height = 0;
  std::span<const uint8_t> bytes;

  explicit Bitmap(int id) : bytes(BitmapResource(id)) {
    if (bytes.size() < static_cast<size_t>(kPixelOffset)) return;
    width = Field32(bytes, 4);
    height = Field32(bytes, 8);
  }
  int stride() const { return (width + 3) / 4 * 4; }
  // Index at column x, row y counted from the top.
  uint8_t index(int x, int y) const { return bytes[kPixelOffset + static_cast<size_t>(height - 1 - y) * stride() + x]; }
  // Colour as red, green, blue in 0xRRGGBB.
  uint32_t tableColour(int i) const {
    const uint8_t* quad = bytes.data() + kInfoHeaderSize + std::ptrdiff_t{4} * i;
    return static_cast<uint32_t>(quad[2]) << 16 | static_cast<uint32_t>(quad[1]) << 8 | quad[0];
  }
  uint32_t colour(int x, int y) const { return tableColour(index(x, y)); }
};

// A true-colour device context of the given size, filled with one colour.
class Surface {
 public:
  Surface(int width, int height, uint32_t fill = 0x123456) : dc_(GdiCreateSurfaceDC(width, height)) {
    pixels_ = GdiSurfacePixels(dc_, &width_, &height_, &stride_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) set(x, y, fill);
  }
  ~Surface() { DeleteDC(dc_); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t at(int x, int y) const { return row(y)[x] & 0xFFFFFFu; }
  void set(int x, int y, uint32_t rgb) { row(y)[x] = 0xFF000000u | rgb; }

 private:
  uint32_t* row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * (stride_ / 4); }
  HDC dc_;
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
};

// Draw tests run with the palette open, as the game's frames do.
class OpenPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Library(), nullptr);
    lib().open();
  }
  void TearDown() override { lib().close(); }
  static const Exports& lib() { return BoundExports(); }
};

}  // namespace drawlib_test
