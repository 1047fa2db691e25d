// The real drawing library, with its frames and palette calls counted: every DrawBoard starts a
// frame with StartDraw.
#pragma once

#include "presentation/drawing_library.h"

namespace test_support {

// Forwards every call to the real library and counts only three kinds: frames, palette opens and
// palette closes; EndDraw and the bitmap calls pass through uncounted.
class CountingLibrary : public presentation::DrawingLibrary {
 public:
  // Counts StartDraw calls, so a test can compare it before and after drawing.
  long frames = 0;
  // Counts of OpenUsedColors and CloseUsedColors, raised before each call goes on.
  int opens = 0;
  int closes = 0;

  std::int32_t OpenUsedColors() override {
    ++opens;
    return real_.OpenUsedColors();
  }
  std::int32_t CloseUsedColors() override {
    ++closes;
    return real_.CloseUsedColors();
  }
  std::int32_t StartDraw(std::int16_t hdc) override {
    ++frames;
    return real_.StartDraw(hdc);
  }
  std::int32_t EndDraw(std::int16_t hdc) override { return real_.EndDraw(hdc); }
  std::int32_t DrawBitmap(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t id,
                          std::uint32_t rop) override {
    return real_.DrawBitmap(hdc, x, y, id, rop);
  }
  std::int32_t DrawBitmap3(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                           std::int32_t sourceHeight, std::int32_t id, std::uint32_t rop) override {
    return real_.DrawBitmap3(hdc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, id, rop);
  }

 private:
  // Bound once to the library RingshiftLibrary returns; every override forwards to it with its
  // arguments unchanged.
  presentation::DrawingLibrary& real_ = presentation::RingshiftLibrary();
};

}  // namespace test_support
