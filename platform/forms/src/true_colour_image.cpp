// A picture box's image as 32-bit pixels, which are the device context's surface too.
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "picture_image.h"

namespace forms::detail {
namespace {

// Color holds red in its low byte; the pixel is 0xFFRRGGBB, so 0x0000FF becomes 0xFFFF0000.
std::uint32_t PixelOf(Color colour) {
  return 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

class TrueColourImage final : public PictureImage {
 public:
  TrueColourImage(QSize size, Color colour)
      : pixels_(static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()), PixelOf(colour)),
        size_(size) {
    // The context draws into pixels_ itself, which is never resized while it lives; an empty size
    // leaves Dc() null.
    if (!pixels_.empty()) dc_ = GdiCreatePixelsDC(pixels_.data(), size.width(), size.height(), size.width() * 4);
  }
  ~TrueColourImage() override {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  TrueColourImage(const TrueColourImage&) = delete;
  TrueColourImage& operator=(const TrueColourImage&) = delete;

  HDC Dc() const override { return dc_; }
  QSize Size() const override { return size_; }
  void Fill(Color colour) override { std::fill(pixels_.begin(), pixels_.end(), PixelOf(colour)); }

  // Area and description go unused: drawing lands straight in the pixels, and TakeChanges reports
  // the whole image regardless.
  void Draw(const QRect& /*area*/, const std::string& /*what*/, const std::function<void(QPainter&)>& draw) override {
    QImage view = View();
    if (view.isNull()) return;
    QPainter painter(&view);
    draw(painter);
  }

  QRegion TakeChanges() override { return QRegion(QRect(QPoint(0, 0), size_)); }

  // Shares the pixels, so it changes with the next drawing.
  QImage Shown() const override { return View(); }

  // The copy stays as it is when the image is drawn on afterwards.
  QImage Snapshot() override { return View().copy(); }

  // The new image is filled with the colour, then the overlapping top-left block is copied row by
  // row: 100×50 into 80×60 copies 50 rows of 80 pixels and leaves the last 10 rows in the colour.
  std::unique_ptr<PictureImage> Resized(QSize size, Color colour) override {
    auto fresh = std::make_unique<TrueColourImage>(size, colour);
    const int rows = std::min(size_.height(), size.height());
    const int columns = std::min(size_.width(), size.width());
    for (int y = 0; y < rows; ++y) {
      std::memcpy(&fresh->pixels_[static_cast<std::size_t>(y) * size.width()],
                  &pixels_[static_cast<std::size_t>(y) * size_.width()], static_cast<std::size_t>(columns) * 4);
    }
    return fresh;
  }

 private:
  // A QImage over the pixels themselves, never a copy of them: what it paints, the device context
  // sees, and the other way round.
  QImage View() const {
    if (pixels_.empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(pixels_.data()), size_.width(), size_.height(),
                  qsizetype{size_.width()} * 4, QImage::Format_RGB32);
  }
  QImage View() {
    if (pixels_.empty()) return {};
    return QImage(reinterpret_cast<uchar*>(pixels_.data()), size_.width(), size_.height(), qsizetype{size_.width()} * 4,
                  QImage::Format_RGB32);
  }

  // Row-major, size_.width() pixels per row with no padding.
  std::vector<std::uint32_t> pixels_;
  QSize size_;
  HDC dc_ = nullptr;
};

}  // namespace

// A zero-area size gives an image with a null device context and null views.
std::unique_ptr<PictureImage> NewTrueColourImage(QSize size, Color colour) {
  return std::make_unique<TrueColourImage>(size, colour);
}

}  // namespace forms::detail
