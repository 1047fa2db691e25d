// What the frame renderer needs of the drawing surface: its device context, its text output and
// its refresh.
#pragma once

#include <cstdint>
#include <string>

namespace presentation {

class ScenePicture {
 public:
  virtual ~ScenePicture() = default;
  virtual std::int16_t hDC() = 0;
  virtual void SetForeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;
  virtual float ScaleWidth() = 0;
  virtual float TextWidth(const std::string& text) = 0;
  virtual void SetCurrentX(float x) = 0;
  virtual void SetCurrentY(float y) = 0;
  virtual void Print(const std::string& text) = 0;
  virtual void Refresh() = 0;
};

}  // namespace presentation
