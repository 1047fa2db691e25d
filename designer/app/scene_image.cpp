#include "app/scene_image.h"

#include <QFontMetricsF>
#include <QPainter>

#include "forms/qt_font.h"
#include "identity/game_identity.h"

namespace designer {

SceneImage::SceneImage(int width, int height)
    : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      image_(reinterpret_cast<uchar*>(pixels_.data()), width, height, qsizetype{width} * 4, QImage::Format_RGB32),
      dc_(GdiCreatePixelsDC(pixels_.data(), width, height, width * 4)),
      font_(forms::ToQFont(identity::SceneFont())) {}

SceneImage::~SceneImage() { DeleteDC(dc_); }

// The game holds device contexts as 16-bit numbers, which the platform's handles are.
std::int16_t SceneImage::hDC() { return static_cast<std::int16_t>(reinterpret_cast<std::uintptr_t>(dc_)); }

void SceneImage::SetForeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  foreColor_ = QColor(red, green, blue);
}

float SceneImage::ScaleWidth() { return static_cast<float>(image_.width()); }

float SceneImage::TextWidth(const std::string& text) {
  return static_cast<float>(QFontMetricsF(font_).horizontalAdvance(QString::fromStdString(text)));
}

void SceneImage::SetCurrentX(float x) { currentX_ = x; }
void SceneImage::SetCurrentY(float y) { currentY_ = y; }

// As a picture box prints: the line's top at the current position, which then moves to the start
// of the next line.
void SceneImage::Print(const std::string& text) {
  const QFontMetricsF metrics(font_);
  QPainter painter(&image_);
  painter.setFont(font_);
  painter.setPen(foreColor_);
  painter.drawText(QPointF(currentX_, currentY_ + metrics.ascent()), QString::fromStdString(text));
  currentX_ = 0;
  currentY_ += static_cast<float>(metrics.lineSpacing());
}

}  // namespace designer
