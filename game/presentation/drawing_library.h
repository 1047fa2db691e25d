// The operations of the drawing library that the game calls, with the argument types the game
// declares. The real library is bound by file name at the first call; tests may stand in a
// recording one.
#pragma once

#include <cstdint>

namespace presentation {

class DrawingLibrary {
 public:
  virtual ~DrawingLibrary() = default;
  virtual std::int32_t OpenUsedColors() = 0;
  virtual std::int32_t CloseUsedColors() = 0;
  virtual std::int32_t StartDraw(std::int16_t hdc) = 0;
  virtual std::int32_t EndDraw(std::int16_t hdc) = 0;
  virtual std::int32_t DrawBitmap(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t id,
                                  std::uint32_t rop) = 0;
  virtual std::int32_t DrawBitmap3(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                                   std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t id,
                                   std::uint32_t rop) = 0;
};

// The library "ringshift.dll", bound on the first call of any operation. A library or an
// operation that cannot be found ends the program with a message that names it.
DrawingLibrary& RingshiftLibrary();

}  // namespace presentation
