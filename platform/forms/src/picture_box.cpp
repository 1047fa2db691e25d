#include "forms/picture_box.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "forms/form.h"
#include "picture_image.h"
#include "qt_values.h"
#include "virtual_keys.h"
#include "win32/gdi.h"

namespace forms {

struct PictureBox::Surface {
  std::unique_ptr<detail::PictureImage> image;
  bool paletteDevice = false;
  Color backColor = 0xFFFFFF;
  Color foreColor = 0;
  forms::Font font;
  QFont qtFont = ToQFont(font);
  double currentX = 0;
  double currentY = 0;
  MouseHandler mouseUp;
  // Changes that a paint took from the image but could not show, being outside its region.
  QRegion unshown;
  // While Refresh paints what it has just taken from the image, which has nothing new to give.
  bool refreshing = false;

  // The current font's measures and name, and those of the lines of text printed or measured in
  // it: laying text out is the costly part of measuring and printing it, and a program prints the
  // same few lines again and again.
  struct FontMetrics {
    double ascent;
    double lineSpacing;
    std::string key;
  };
  FontMetrics fontMetrics = MeasureFont();
  struct LineMetrics {
    double advance;
    QRectF ink;  // around the origin of its baseline
  };
  std::unordered_map<std::string, LineMetrics> lines;

  FontMetrics MeasureFont() const {
    const QFontMetricsF metrics(qtFont);
    return {metrics.ascent(), metrics.lineSpacing(), qtFont.key().toStdString()};
  }
  const LineMetrics& Measure(const std::string& text) {
    constexpr std::size_t kMostLines = 256;
    if (auto found = lines.find(text); found != lines.end()) return found->second;
    if (lines.size() >= kMostLines) lines.clear();
    const QFontMetricsF metrics(qtFont);
    const QString line = detail::ToQString(text);
    return lines.emplace(text, LineMetrics{metrics.horizontalAdvance(line), metrics.boundingRect(line)}).first->second;
  }

  // A new image of the given size: of the same kind, keeping what the old one showed where both
  // overlap, unless the kind changes.
  void Recreate(QSize size, bool palette) {
    if (image != nullptr && palette == paletteDevice) {
      image = image->Resized(size, backColor);
    } else {
      paletteDevice = palette;
      image = palette ? detail::NewPaletteImage(size, backColor) : detail::NewTrueColourImage(size, backColor);
    }
    unshown = QRegion();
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
  // Shows the image as it is now; what else changed in it is shown by a paint to come.
  void paintEvent(QPaintEvent* event) override {
    auto& surface = *owner_->surface_;
    if (!surface.refreshing) surface.unshown += surface.image->TakeChanges();
    surface.unshown -= event->region();
    const QImage shown = surface.image->Shown();
    const QRegion region = event->region() & shown.rect();
    if (!CopyStraight(shown, region)) {
      // Scaled to the screen's whole-number pixel ratio without smoothing.
      QPainter painter(this);
      for (const QRect& r : region) painter.drawImage(r.topLeft(), shown, r);
    }
    if (!surface.unshown.isEmpty()) update(surface.unshown);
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
  // Copies `region` of `shown` into the pixels this paint lands on, when they are plain 32-bit RGB
  // with one pixel to each of the widget's, as a window's backing store is on a screen that is not
  // scaled: a frame changes a few small rectangles, and setting up a painter for them costs several
  // times the copy. False, having copied nothing, for any other target: a scaled screen, another
  // format, a grab into a pixmap.
  bool CopyStraight(const QImage& shown, const QRegion& region) {
    QPoint offset;  // where the widget's origin lies, negated, on the target
    QPaintDevice* device = redirected(&offset);
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto& target = *static_cast<QImage*>(device);
    if (target.format() != QImage::Format_RGB32 || target.devicePixelRatio() != 1) return false;
    const QRect onTarget = target.rect().translated(offset);
    uchar* const to = target.bits();
    const uchar* const from = shown.constBits();
    const qsizetype toStride = target.bytesPerLine(), fromStride = shown.bytesPerLine();
    for (const QRect& r : region) {
      const QRect cut = r & onTarget;
      const auto bytes = static_cast<std::size_t>(cut.width()) * 4;
      for (int y = cut.top(); y <= cut.bottom(); ++y) {
        std::memcpy(to + (y - offset.y()) * toStride + qsizetype{cut.left() - offset.x()} * 4,
                    from + y * fromStride + qsizetype{cut.left()} * 4, bytes);
      }
    }
    return true;
  }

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
  surface_->Recreate(QSize(Width(), Height()), surface_->paletteDevice);
  Widget()->update();
}

void PictureBox::SetPaletteDevice(bool on) {
  if (on == surface_->paletteDevice) return;
  surface_->Recreate(QSize(Width(), Height()), on);
  Widget()->update();
}

bool PictureBox::PaletteDevice() const { return surface_->paletteDevice; }

std::int16_t PictureBox::hDC() const {
  return static_cast<std::int16_t>(reinterpret_cast<std::uintptr_t>(surface_->image->Dc()));
}

void PictureBox::SetBackColor(Color color) {
  surface_->backColor = color;
  Cls();
}

Color PictureBox::BackColor() const { return surface_->backColor; }

void PictureBox::Cls() {
  surface_->image->Fill(surface_->backColor);
  surface_->currentX = 0;
  surface_->currentY = 0;
  Widget()->update(surface_->image->TakeChanges());
}

void PictureBox::SetForeColor(Color color) { surface_->foreColor = color; }
Color PictureBox::ForeColor() const { return surface_->foreColor; }

void PictureBox::SetFont(const forms::Font& font) {
  surface_->font = font;
  surface_->qtFont = ToQFont(font);
  surface_->fontMetrics = surface_->MeasureFont();
  surface_->lines.clear();
}

const forms::Font& PictureBox::Font() const { return surface_->font; }

void PictureBox::SetCurrentX(double x) { surface_->currentX = x; }
void PictureBox::SetCurrentY(double y) { surface_->currentY = y; }
double PictureBox::CurrentX() const { return surface_->currentX; }
double PictureBox::CurrentY() const { return surface_->currentY; }

double PictureBox::TextWidth(const std::string& text) const { return surface_->Measure(text).advance; }

double PictureBox::TextHeight() const { return surface_->fontMetrics.lineSpacing; }

void PictureBox::Print(const std::string& text) {
  const QPointF origin(surface_->currentX, surface_->currentY + surface_->fontMetrics.ascent);
  // The glyphs' ink, with room for the smoothing of its edges.
  constexpr double kEdge = 2;
  const QRect area =
      surface_->Measure(text).ink.translated(origin).adjusted(-kEdge, -kEdge, kEdge, kEdge).toAlignedRect();
  // All that the drawn pixels depend on besides the pixels under them: the text, the font, the
  // colour and where the text stands in its area, to the last bit.
  const double within[2] = {origin.x() - area.left(), origin.y() - area.top()};
  std::string what = text + '\n' + surface_->fontMetrics.key + '\n' + std::to_string(surface_->foreColor) + '\n';
  what.append(reinterpret_cast<const char*>(within), sizeof within);
  surface_->image->Draw(area, what, [&](QPainter& painter) {
    painter.setFont(surface_->qtFont);
    painter.setPen(detail::ToQColor(surface_->foreColor));
    painter.drawText(origin, detail::ToQString(text));
  });
  surface_->currentX = 0;
  surface_->currentY += TextHeight();
}

void PictureBox::Refresh() {
  QRegion changes = surface_->image->TakeChanges() | std::exchange(surface_->unshown, QRegion());
  if (!Widget()->isVisible() || changes.isEmpty()) return;
  surface_->refreshing = true;
  Widget()->repaint(changes);
  surface_->refreshing = false;
}

QImage PictureBox::Snapshot() const { return surface_->image->Snapshot(); }

void PictureBox::OnMouseUp(MouseHandler handler) { surface_->mouseUp = std::move(handler); }

}  // namespace forms
