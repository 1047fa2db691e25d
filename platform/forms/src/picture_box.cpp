#include "forms/picture_box.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "forms/form.h"
#include "qt_values.h"
#include "virtual_keys.h"
#include "win32/gdi.h"

namespace forms {

struct PictureBox::Surface {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  HDC dc = nullptr;
  Color backColor = 0xFFFFFF;
  Color foreColor = 0;
  forms::Font font;
  QFont qtFont = detail::ToQFont(font);
  double currentX = 0;
  double currentY = 0;
  MouseHandler mouseUp;

  ~Surface() {
    if (dc != nullptr) DeleteDC(dc);
  }

  // A QImage over the pixels themselves, never a copy of them: what it paints, the device context
  // sees, and the other way round.
  QImage View() {
    if (pixels.empty()) return {};
    return QImage(reinterpret_cast<uchar*>(pixels.data()), width, height, width * 4, QImage::Format_RGB32);
  }

  std::uint32_t BackPixel() const {
    return 0xFF000000u | (backColor & 0xFF) << 16 | (backColor & 0xFF00) | (backColor >> 16 & 0xFF);
  }

  // A new surface of the given size, keeping what the old one showed where both overlap.
  void Recreate(int newWidth, int newHeight) {
    std::vector<std::uint32_t> fresh(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight),
                                     BackPixel());
    const int rows = std::min(height, newHeight);
    const int columns = std::min(width, newWidth);
    for (int y = 0; y < rows; ++y) {
      std::memcpy(&fresh[static_cast<std::size_t>(y * newWidth)], &pixels[static_cast<std::size_t>(y * width)],
                  static_cast<std::size_t>(columns) * 4);
    }
    if (dc != nullptr) DeleteDC(dc);
    dc = nullptr;
    pixels = std::move(fresh);
    width = newWidth;
    height = newHeight;
    if (!pixels.empty()) dc = GdiCreatePixelsDC(pixels.data(), width, height, width * 4);
  }
};

namespace detail {

class PictureWidget final : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {
    // The image covers the whole box, so nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
  }
  void SetOwner(PictureBox* owner) { owner_ = owner; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage view = owner_->surface_->View();
    if (view.isNull()) return;
    // Scaled to the screen's whole-number pixel ratio without smoothing.
    QPainter painter(this);
    painter.drawImage(rect(), view);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const auto& handler = owner_->surface_->mouseUp;
    if (!handler) return;
    std::int16_t button = 0;
    switch (event->button()) {
      case Qt::LeftButton: button = kLeftButton; break;
      case Qt::RightButton: button = kRightButton; break;
      case Qt::MiddleButton: button = kMiddleButton; break;
      default: return;
    }
    // The surface pixel under the pointer, however finely the screen resolves it.
    const QPointF at = event->position();
    handler(button, ShiftStateOf(event->modifiers()), static_cast<float>(std::floor(at.x())),
            static_cast<float>(std::floor(at.y())));
  }

 private:
  PictureBox* owner_ = nullptr;
};

}  // namespace detail

PictureBox::PictureBox(Form& form)
    : Control(form, new detail::PictureWidget(form.ClientArea()), Kind::kWindowed),
      surface_(std::make_unique<Surface>()) {
  static_cast<detail::PictureWidget*>(Widget())->SetOwner(this);
  Resized();
}

PictureBox::~PictureBox() = default;

void PictureBox::Resized() {
  surface_->Recreate(Width(), Height());
  Widget()->update();
}

std::int16_t PictureBox::hDC() const {
  return static_cast<std::int16_t>(reinterpret_cast<std::uintptr_t>(surface_->dc));
}

void PictureBox::SetBackColor(Color color) {
  surface_->backColor = color;
  Cls();
}

Color PictureBox::BackColor() const { return surface_->backColor; }

void PictureBox::Cls() {
  std::fill(surface_->pixels.begin(), surface_->pixels.end(), surface_->BackPixel());
  surface_->currentX = 0;
  surface_->currentY = 0;
  Widget()->update();
}

void PictureBox::SetForeColor(Color color) { surface_->foreColor = color; }
Color PictureBox::ForeColor() const { return surface_->foreColor; }

void PictureBox::SetFont(const forms::Font& font) {
  surface_->font = font;
  surface_->qtFont = detail::ToQFont(font);
}

const forms::Font& PictureBox::Font() const { return surface_->font; }

void PictureBox::SetCurrentX(double x) { surface_->currentX = x; }
void PictureBox::SetCurrentY(double y) { surface_->currentY = y; }
double PictureBox::CurrentX() const { return surface_->currentX; }
double PictureBox::CurrentY() const { return surface_->currentY; }

double PictureBox::TextWidth(const std::string& text) const {
  return QFontMetricsF(surface_->qtFont).horizontalAdvance(detail::ToQString(text));
}

double PictureBox::TextHeight() const { return QFontMetricsF(surface_->qtFont).lineSpacing(); }

void PictureBox::Print(const std::string& text) {
  QImage view = surface_->View();
  if (!view.isNull()) {
    QPainter painter(&view);
    painter.setFont(surface_->qtFont);
    painter.setPen(detail::ToQColor(surface_->foreColor));
    const double ascent = QFontMetricsF(surface_->qtFont).ascent();
    painter.drawText(QPointF(surface_->currentX, surface_->currentY + ascent), detail::ToQString(text));
  }
  surface_->currentX = 0;
  surface_->currentY += TextHeight();
}

void PictureBox::Refresh() {
  if (Widget()->isVisible()) Widget()->repaint();
}

QImage PictureBox::Snapshot() const { return surface_->View().copy(); }

void PictureBox::OnMouseUp(MouseHandler handler) { surface_->mouseUp = std::move(handler); }

}  // namespace forms
