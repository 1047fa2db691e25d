// An image of colour-table indices, rows stored top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace imageset {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height, top row first

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  void fillRect(int x0, int y0, int x1, int y1, std::uint8_t index) {  // inclusive corners
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) at(x, y) = index;
  }
};

// The image turned a quarter turn clockwise `quarterTurns` times.
IndexedImage rotatedClockwise(const IndexedImage& image, int quarterTurns);

// Rows [firstRow, firstRow + rows) of the image.
IndexedImage cropRows(const IndexedImage& image, int firstRow, int rows);

}  // namespace imageset
