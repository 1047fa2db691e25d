// The main window's picture box as the surface the frame renderer draws on.
#pragma once

#include "forms/picture_box.h"
#include "presentation/scene_picture.h"
#include "win32/types.h"

namespace app {

// Adapts the main window's picture box to the renderer's ScenePicture interface by passing each
// call on to the box.
class PictureScene : public presentation::ScenePicture {
 public:
  // Only a reference is held, so the picture box must outlive this object.
  explicit PictureScene(forms::PictureBox& picture) : picture_(picture) {}
  std::int16_t hDC() override { return picture_.hDC(); }
  void SetForeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override {
    // RGB packs the three channels into the one colour value that the box takes.
    picture_.SetForeColor(RGB(red, green, blue));
  }
  float ScaleWidth() override { return static_cast<float>(picture_.Width()); }
  float TextWidth(const std::string& text) override { return static_cast<float>(picture_.TextWidth(text)); }
  void SetCurrentX(float x) override { picture_.SetCurrentX(x); }
  void SetCurrentY(float y) override { picture_.SetCurrentY(y); }
  void Print(const std::string& text) override { picture_.Print(text); }
  void Refresh() override { picture_.Refresh(); }

 private:
  forms::PictureBox& picture_;
};

}  // namespace app
