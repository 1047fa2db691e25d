// The scene as a true-colour image: the surface that the game's renderer draws on through a
// device context over the image's own pixels, and whose text it writes with Qt in the game's font.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/scene_picture.h"
#include "win32/gdi.h"

namespace designer {

class SceneImage final : public presentation::ScenePicture {
 public:
  SceneImage(int width, int height);
  ~SceneImage() override;
  SceneImage(const SceneImage&) = delete;
  SceneImage& operator=(const SceneImage&) = delete;

  // The pixels themselves, not a copy: valid while the scene lives.
  const QImage& Image() const { return image_; }

  std::int16_t hDC() override;
  void SetForeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
  float ScaleWidth() override;
  float TextWidth(const std::string& text) override;
  void SetCurrentX(float x) override;
  void SetCurrentY(float y) override;
  void Print(const std::string& text) override;
  void Refresh() override {}

 private:
  std::vector<std::uint32_t> pixels_;
  QImage image_;
  HDC dc_ = nullptr;
  QFont font_;
  QColor foreColor_;
  float currentX_ = 0;
  float currentY_ = 0;
};

}  // namespace designer
