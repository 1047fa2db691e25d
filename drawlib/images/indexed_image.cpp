#include "indexed_image.h"

namespace imageset {

IndexedImage rotatedClockwise(const IndexedImage& image, int quarterTurns) {
  IndexedImage out = image;
  for (int turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn) {
    IndexedImage next(out.height, out.width);
    // A clockwise quarter turn takes the source's left column to the destination's top row.
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) next.at(out.height - 1 - y, x) = out.at(x, y);
    out = std::move(next);
  }
  return out;
}

IndexedImage cropRows(const IndexedImage& image, int firstRow, int rows) {
  IndexedImage out(image.width, rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < image.width; ++x) out.at(x, y) = image.at(x, firstRow + y);
  return out;
}

}  // namespace imageset
