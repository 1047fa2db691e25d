// A picture box's image as a 256-colour palette device, the way a palette display keeps it: drawing
// through the device context writes colour indices, and the indices become colours only where
// they reach the screen. The box's own text is drawn in true colour over the indices (so it looks
// as on a true-colour surface) and stays until drawing through the device context covers it;
// raster operations there combine with the indices beneath it.
//
// Besides the image as it is, this keeps the image as the screen shows it: its indices, the colour
// table they were shown in and the text over them. Comparing the two finds what changed, so that
// only that goes to the screen.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "picture_image.h"

namespace forms::detail {
namespace {

using Colours = std::array<std::uint32_t, 256>;

// Runs of changed pixels along rows, gathered into few rectangles that hold them all: runs of a
// row closer than kJoin pixels join, and a run joins the rectangle of the row above that it
// overlaps.
class ChangeCollector {
 public:
  void Add(int y, int left, int right) {
    if (right > left) runs_.push_back({y, left, right});
  }

  QRegion Region() {
    std::sort(runs_.begin(), runs_.end());
    std::vector<QRect> done, above, current;
    int row = -1;
    for (std::size_t i = 0; i < runs_.size();) {
      Run run = runs_[i++];
      while (i < runs_.size() && runs_[i].y == run.y && runs_[i].left - run.right <= kJoin)
        run.right = std::max(run.right, runs_[i++].right);
      if (run.y != row) {
        for (const QRect& r : above) done.push_back(r);
        above = run.y == row + 1 ? std::move(current) : std::vector<QRect>{};
        if (run.y != row + 1) done.insert(done.end(), current.begin(), current.end());
        current.clear();
        row = run.y;
      }
      const QRect strip(run.left, run.y, run.right - run.left, 1);
      auto overlaps = [&](const QRect& r) { return r.left() < run.right && run.left <= r.right(); };
      if (auto it = std::find_if(current.begin(), current.end(), overlaps); it != current.end()) {
        *it |= strip;
      } else if (auto up = std::find_if(above.begin(), above.end(), overlaps); up != above.end()) {
        current.push_back(*up | strip);
        above.erase(up);
      } else {
        current.push_back(strip);
      }
    }
    done.insert(done.end(), above.begin(), above.end());
    done.insert(done.end(), current.begin(), current.end());
    QRegion region;
    for (const QRect& r : done) region += r;
    return region;
  }

 private:
  static constexpr int kJoin = 16;
  struct Run {
    int y, left, right;
    auto operator<=>(const Run&) const = default;
  };
  std::vector<Run> runs_;
};

// One state of the image: indices in a colour table, and true-colour text over them.
struct Layers {
  const std::uint8_t* rows = nullptr;  // the indices, rows of the device's stride
  Colours colours{};
  QRegion text;
  QImage textPixels;  // valid inside `text`; allocated with the first text

  // Writes the pixels of `area` into `out`, whose top-left pixel is the area's.
  void Compose(const QRect& area, int stride, QImage& out) const {
    for (int y = 0; y < area.height(); ++y) {
      const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(area.top() + y) * stride + area.left();
      auto* to = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
      for (int x = 0; x < area.width(); ++x) to[x] = colours[from[x]];
    }
    for (const QRect& r : text & area) CopyPixels(textPixels, r, out, r.topLeft() - area.topLeft());
  }

  void EnsureTextPixels(QSize size) {
    // Left uninitialised: only the pages that text touches take memory.
    if (textPixels.isNull()) textPixels = QImage(size, QImage::Format_RGB32);
  }

  // Takes the text pixels of `from` inside `region`.
  void CopyText(const Layers& from, const QRegion& region, QSize size) {
    if (region.isEmpty()) return;
    EnsureTextPixels(size);
    for (const QRect& r : region) CopyPixels(from.textPixels, r, textPixels, r.topLeft());
  }

  static void CopyPixels(const QImage& from, const QRect& area, QImage& to, QPoint at) {
    for (int y = 0; y < area.height(); ++y)
      std::memcpy(to.scanLine(at.y() + y) + at.x() * 4, from.constScanLine(area.top() + y) + area.left() * 4,
                  static_cast<std::size_t>(area.width()) * 4);
  }
};

// Where a pixel's colour comes from in one state, for comparing two states pixel by pixel.
struct ColourSource {
  const Layers& layers;
  bool text;  // from the text pixels, else from the indices
  int stride;
  std::uint32_t At(int x, int y) const {
    if (text) return reinterpret_cast<const std::uint32_t*>(layers.textPixels.constScanLine(y))[x];
    return layers.colours[layers.rows[static_cast<std::ptrdiff_t>(y) * stride + x]];
  }
};

// Adds the runs of pixels of `region` whose colours differ between the two sources.
void CompareColours(const QRegion& region, const ColourSource& now, const ColourSource& shown, ChangeCollector& changes) {
  for (const QRect& r : region) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      int run = -1;
      for (int x = r.left(); x <= r.right() + 1; ++x) {
        const bool differs = x <= r.right() && now.At(x, y) != shown.At(x, y);
        if (differs && run < 0) run = x;
        if (!differs && run >= 0) {
          changes.Add(y, run, x);
          run = -1;
        }
      }
    }
  }
}

class PaletteImage final : public PictureImage {
 public:
  PaletteImage(QSize size, Color colour) : size_(size), dc_(GdiCreatePaletteSurfaceDC(size.width(), size.height())) {
    if (dc_ == nullptr) return;
    indices_ = GdiSurfaceIndices(dc_, nullptr, nullptr, &stride_);
    now_.rows = indices_;
    shownRows_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(size.height()));
    shown_.rows = shownRows_.data();
    Fill(colour);
    MarkShown();
  }
  ~PaletteImage() override {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  PaletteImage(const PaletteImage&) = delete;
  PaletteImage& operator=(const PaletteImage&) = delete;

  HDC Dc() const override { return dc_; }
  QSize Size() const override { return size_; }

  // Through the device context, as any drawing: the colour becomes the nearest index.
  void Fill(Color colour) override {
    if (dc_ == nullptr) return;
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[1];
    } info{};
    info.header = {static_cast<DWORD>(sizeof(BITMAPINFOHEADER)), 1, 1, 1, 8, BI_RGB, 0, 0, 0, 1, 0};
    info.colours[0] = {static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour), 0};
    const std::uint8_t bits[4] = {};
    StretchDIBits(dc_, 0, 0, size_.width(), size_.height(), 0, 0, 1, 1, bits, reinterpret_cast<BITMAPINFO*>(&info),
                  DIB_RGB_COLORS, SRCCOPY);
  }

  void Draw(const QRect& area, const std::function<void(QPainter&)>& draw) override {
    const QRect cut = area & Bounds();
    if (dc_ == nullptr || cut.isEmpty()) return;
    CatchUp();
    QImage pixels(cut.size(), QImage::Format_RGB32);
    now_.Compose(cut, stride_, pixels);
    {
      QPainter painter(&pixels);
      painter.translate(-cut.topLeft());
      draw(painter);
    }
    now_.EnsureTextPixels(size_);
    Layers::CopyPixels(pixels, QRect(QPoint(0, 0), cut.size()), now_.textPixels, cut.topLeft());
    now_.text += cut;
    pending_ += cut;
  }

  QRegion TakeChanges() override {
    if (dc_ == nullptr) return {};
    CatchUp();
    const bool recoloured = now_.colours != shown_.colours;
    const QRegion suspects = recoloured ? QRegion(Bounds()) : pending_;
    const QRegion text = now_.text | shown_.text;
    ChangeCollector changes;

    // Indices on both sides: the indices tell, unless the colour table changed.
    for (const QRect& r : suspects - text) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint8_t* a = Row(now_.rows, y) + r.left();
        std::uint8_t* b = Row(shownRows_.data(), y) + r.left();
        int run = -1;
        for (int x = 0; x <= r.width(); ++x) {
          const bool differs =
              x < r.width() && (recoloured ? now_.colours[a[x]] != shown_.colours[b[x]] : a[x] != b[x]);
          if (differs && run < 0) run = x;
          if (!differs && run >= 0) {
            changes.Add(y, r.left() + run, r.left() + x);
            run = -1;
          }
        }
        std::memcpy(b, a, static_cast<std::size_t>(r.width()));
      }
    }
    // Text on either side: the colours tell.
    const ColourSource nowText{now_, true, stride_}, nowIndexed{now_, false, stride_};
    const ColourSource shownText{shown_, true, stride_}, shownIndexed{shown_, false, stride_};
    CompareColours(suspects & now_.text & shown_.text, nowText, shownText, changes);
    CompareColours((suspects & now_.text) - shown_.text, nowText, shownIndexed, changes);
    CompareColours((suspects & shown_.text) - now_.text, nowIndexed, shownText, changes);
    for (const QRect& r : suspects & text)
      for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(Row(shownRows_.data(), y) + r.left(), Row(now_.rows, y) + r.left(), static_cast<std::size_t>(r.width()));
    shown_.CopyText(now_, suspects & now_.text, size_);
    shown_.text = now_.text;
    shown_.colours = now_.colours;
    pending_ = QRegion();
    return changes.Region();
  }

  void Show(QPainter& painter, const QRegion& region) const override {
    for (const QRect& r : region & Bounds()) {
      QImage pixels(r.size(), QImage::Format_RGB32);
      shown_.Compose(r, stride_, pixels);
      painter.drawImage(r.topLeft(), pixels);
    }
  }

  QImage Snapshot() override {
    if (dc_ == nullptr) return {};
    CatchUp();
    QImage pixels(size_, QImage::Format_RGB32);
    now_.Compose(Bounds(), stride_, pixels);
    return pixels;
  }

  std::unique_ptr<PictureImage> Resized(QSize size, Color colour) override {
    auto fresh = std::make_unique<PaletteImage>(size, colour);
    if (fresh->dc_ == nullptr || dc_ == nullptr) return fresh;
    CatchUp();
    fresh->Realize(now_.colours);
    fresh->Fill(colour);
    const QRect overlap = Bounds() & fresh->Bounds();
    for (int y = overlap.top(); y <= overlap.bottom(); ++y)
      std::memcpy(fresh->Row(fresh->indices_, y), Row(indices_, y), static_cast<std::size_t>(overlap.width()));
    fresh->CatchUp();
    fresh->now_.CopyText(now_, now_.text & overlap, size);
    fresh->now_.text = now_.text & overlap;
    fresh->MarkShown();
    return fresh;
  }

 private:
  QRect Bounds() const { return QRect(QPoint(0, 0), size_); }
  template <typename Byte>
  Byte* Row(Byte* rows, int y) const {
    return rows + static_cast<std::ptrdiff_t>(y) * stride_;
  }

  // Takes in what the device context drew since last asked, which covers text and which the screen
  // must see, and the colour table as it is now.
  void CatchUp() {
    RECT drawn{};
    GdiTakeDrawnBounds(dc_, &drawn);
    const QRect rect(drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top);
    now_.text -= rect;
    pending_ += rect;
    GdiSurfaceColours(dc_, now_.colours.data());
  }

  void Realize(const Colours& colours) {
    std::vector<std::uint32_t> block(1 + colours.size());
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
      logical->palPalEntry[i] = {static_cast<BYTE>(colours[i] >> 16), static_cast<BYTE>(colours[i] >> 8),
                                 static_cast<BYTE>(colours[i]), 0};
    const HPALETTE palette = CreatePalette(logical);
    const HPALETTE saved = SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
    SelectPalette(dc_, saved, FALSE);
    DeleteObject(palette);
  }

  // From now on the screen is taken to show the image as it is.
  void MarkShown() {
    CatchUp();
    std::memcpy(shownRows_.data(), now_.rows, shownRows_.size());
    shown_.colours = now_.colours;
    shown_.CopyText(now_, now_.text, size_);
    shown_.text = now_.text;
    pending_ = QRegion();
  }

  QSize size_;
  HDC dc_ = nullptr;
  std::uint8_t* indices_ = nullptr;  // the device's own
  int stride_ = 0;
  Layers now_;    // the image as it is: the device's indices
  Layers shown_;  // the image as the screen shows it
  std::vector<std::uint8_t> shownRows_;
  QRegion pending_;  // drawn since the screen was last brought up to date
};

}  // namespace

std::unique_ptr<PictureImage> NewPaletteImage(QSize size, Color colour) {
  return std::make_unique<PaletteImage>(size, colour);
}

}  // namespace forms::detail
