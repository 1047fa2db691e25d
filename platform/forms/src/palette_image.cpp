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
#include <string>
#include <vector>

#include "picture_image.h"

namespace forms::detail {
namespace {

using Colours = std::array<std::uint32_t, 256>;

// Runs of changed pixels along rows, gathered into few rectangles that hold them all: a run joins
// a rectangle that reaches the row above it and lies within kJoin pixels of it sideways, and
// rectangles within kJoin pixels of each other join into the rectangle around them, since each goes
// to the screen as a request of its own.
class ChangeCollector {
 public:
  static constexpr int kJoin = 16;

  void Add(int y, int left, int right) {
    if (right > left) runs_.push_back({y, left, right});
  }

  QRegion Region() {
    std::sort(runs_.begin(), runs_.end());
    std::vector<QRect> rects;
    for (const Run& run : runs_) {
      const QRect strip(run.left, run.y, run.right - run.left, 1);
      auto reaches = [&](const QRect& r) { return r.adjusted(-kJoin, 0, kJoin, 1).intersects(strip); };
      if (auto it = std::find_if(rects.begin(), rects.end(), reaches); it != rects.end())
        *it |= strip;
      else
        rects.push_back(strip);
    }
    for (bool joined = true; joined;) {
      joined = false;
      for (std::size_t i = 0; i < rects.size() && !joined; ++i)
        for (std::size_t j = i + 1; j < rects.size() && !joined; ++j)
          if (rects[i].adjusted(-kJoin, -kJoin, kJoin, kJoin).intersects(rects[j])) {
            rects[i] |= rects[j];
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
          }
    }
    QRegion region;
    for (const QRect& r : rects) region += r;
    return region;
  }

 private:
  struct Run {
    int y, left, right;
    auto operator<=>(const Run&) const = default;
  };
  std::vector<Run> runs_;
};

// True-colour pixels of a part of the image, kept in an image just large enough for that part.
class TextPixels {
 public:
  // Makes room for `area`, keeping what is there.
  void Cover(const QRect& area) {
    if (area_.contains(area)) return;
    const QRect grown = area_ | area;
    QImage pixels(grown.size(), QImage::Format_RGB32);
    for (int y = area_.top(); y <= area_.bottom(); ++y)
      Read(y, area_.left(), area_.width(), At(pixels, grown, area_.left(), y));
    area_ = grown;
    pixels_ = std::move(pixels);
  }
  // Pixels of a row, from `left` on, inside what is kept.
  void Read(int y, int left, int width, std::uint32_t* out) const {
    std::memcpy(out, At(pixels_, area_, left, y), static_cast<std::size_t>(width) * 4);
  }
  void Write(int y, int left, int width, const std::uint32_t* in) {
    std::memcpy(At(pixels_, area_, left, y), in, static_cast<std::size_t>(width) * 4);
  }
  void CopyFrom(const TextPixels& from, const QRect& area) {
    Cover(area);
    for (int y = area.top(); y <= area.bottom(); ++y)
      from.Read(y, area.left(), area.width(), At(pixels_, area_, area.left(), y));
  }

 private:
  static std::uint32_t* At(QImage& pixels, const QRect& area, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(pixels.scanLine(y - area.top())) + (x - area.left());
  }
  static const std::uint32_t* At(const QImage& pixels, const QRect& area, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y - area.top())) + (x - area.left());
  }
  QRect area_;
  QImage pixels_;
};

// One state of the image: indices in a colour table, and true-colour text over them.
struct Layers {
  const std::uint8_t* rows = nullptr;  // the indices, rows of the device's stride
  Colours colours{};
  QRegion text;
  TextPixels textPixels;  // valid inside `text`

  // Writes the pixels of `area` into `out`, whose top-left pixel is the area's.
  void Compose(const QRect& area, int stride, QImage& out) const {
    for (int y = 0; y < area.height(); ++y) {
      const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(area.top() + y) * stride + area.left();
      auto* to = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
      for (int x = 0; x < area.width(); ++x) to[x] = colours[from[x]];
    }
    for (const QRect& r : text& area) {
      for (int y = r.top(); y <= r.bottom(); ++y)
        textPixels.Read(y, r.left(), r.width(),
                        reinterpret_cast<std::uint32_t*>(out.scanLine(y - area.top())) + (r.left() - area.left()));
    }
  }

  // Takes the text pixels of `from` inside `region`.
  void CopyText(const Layers& from, const QRegion& region) {
    for (const QRect& r : region) textPixels.CopyFrom(from.textPixels, r);
  }
};

// Adds the runs of a row where two rows of pixels differ; `left` is the rows' first x. Runs closer
// than ChangeCollector::kJoin are added as one. Rows are compared a word at a time; a run ends
// exactly at its last differing pixel.
template <typename Pixel>
void AddDifferingRuns(const Pixel* a, const Pixel* b, int width, int left, int y, ChangeCollector& changes) {
  constexpr int kWord = 8 / sizeof(Pixel);
  auto sameWord = [&](int x) { return std::memcmp(a + x, b + x, 8) == 0; };
  int runLeft = 0, runRight = -1;
  for (int x = 0; x < width;) {
    while (x + kWord <= width && sameWord(x)) x += kWord;
    while (x < width && a[x] == b[x]) ++x;
    if (x == width) break;
    const int start = x;
    while (x + kWord <= width && !sameWord(x)) x += kWord;
    while (x < width && a[x] != b[x]) ++x;
    int end = x;
    while (a[end - 1] == b[end - 1]) --end;
    if (runRight >= 0 && start - runRight > ChangeCollector::kJoin) changes.Add(y, left + runLeft, left + runRight);
    if (runRight < 0 || start - runRight > ChangeCollector::kJoin) runLeft = start;
    runRight = end;
  }
  if (runRight >= 0) changes.Add(y, left + runLeft, left + runRight);
}

// The colours of a row of one state: from its text pixels, or from its indices.
struct ColourSource {
  const Layers& layers;
  bool text;
  int stride;
  void Row(int y, int left, int width, std::uint32_t* out) const {
    if (text) return layers.textPixels.Read(y, left, width, out);
    const std::uint8_t* indices = layers.rows + static_cast<std::ptrdiff_t>(y) * stride + left;
    for (int x = 0; x < width; ++x) out[x] = layers.colours[indices[x]];
  }
};

// Adds the runs of pixels of `region` whose colours differ between the two sources.
void CompareColours(const QRegion& region, const ColourSource& now, const ColourSource& shown,
                    ChangeCollector& changes) {
  std::vector<std::uint32_t> a, b;
  for (const QRect& r : region) {
    a.resize(static_cast<std::size_t>(r.width()));
    b.resize(a.size());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      now.Row(y, r.left(), r.width(), a.data());
      shown.Row(y, r.left(), r.width(), b.data());
      AddDifferingRuns(a.data(), b.data(), r.width(), r.left(), y, changes);
    }
  }
}

// The last few drawings: what each was, over which pixels, and the pixels it gave. The same drawing
// over the same pixels gives the same pixels again.
class DrawingMemory {
 public:
  QImage Draw(const QRect& area, const std::string& what, const QImage& under,
              const std::function<void(QPainter&)>& draw) {
    for (Drawing& d : drawings_)
      if (d.what == what && d.under == under) return d.result;
    QImage result = under.copy();
    {
      QPainter painter(&result);
      painter.translate(-area.topLeft());
      draw(painter);
    }
    if (drawings_.size() == kKept) drawings_.erase(drawings_.begin());
    drawings_.push_back({what, under, result});
    return result;
  }

 private:
  static constexpr std::size_t kKept = 4;
  struct Drawing {
    std::string what;
    QImage under;
    QImage result;
  };
  std::vector<Drawing> drawings_;
};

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

  void Draw(const QRect& area, const std::string& what, const std::function<void(QPainter&)>& draw) override {
    const QRect cut = area & Bounds();
    if (dc_ == nullptr || cut.isEmpty()) return;
    CatchUp();
    QImage under(cut.size(), QImage::Format_RGB32);
    now_.Compose(cut, stride_, under);
    const QPoint cutAway = cut.topLeft() - area.topLeft();
    const QImage pixels =
        drawings_.Draw(cut, what + '@' + std::to_string(cutAway.x()) + ',' + std::to_string(cutAway.y()), under, draw);
    now_.textPixels.Cover(cut);
    for (int y = 0; y < cut.height(); ++y) {
      now_.textPixels.Write(cut.top() + y, cut.left(), cut.width(),
                            reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y)));
    }
    now_.text += cut;
    pending_ += cut;
  }

  QRegion TakeChanges() override {
    if (dc_ == nullptr) return {};
    CatchUp();
    const bool recoloured = now_.colours != shown_.colours;
    // The common case of a paint that follows a refresh: nothing new since.
    if (!recoloured && pending_.isEmpty()) return {};
    const QRegion suspects = recoloured ? QRegion(Bounds()) : pending_;
    const QRegion text = now_.text | shown_.text;
    ChangeCollector changes;

    // Indices on both sides: the indices tell, unless the colour table changed.
    const ColourSource nowText{now_, true, stride_}, nowIndexed{now_, false, stride_};
    const ColourSource shownText{shown_, true, stride_}, shownIndexed{shown_, false, stride_};
    if (recoloured) CompareColours(suspects - text, nowIndexed, shownIndexed, changes);
    for (const QRect& r : suspects - text) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint8_t* a = Row(now_.rows, y) + r.left();
        std::uint8_t* b = Row(shownRows_.data(), y) + r.left();
        const auto width = static_cast<std::size_t>(r.width());
        if (std::memcmp(a, b, width) == 0) continue;
        if (!recoloured) AddDifferingRuns(a, b, r.width(), r.left(), y, changes);
        std::memcpy(b, a, width);
      }
    }
    // Text on either side: the colours tell.
    CompareColours(suspects & now_.text & shown_.text, nowText, shownText, changes);
    CompareColours((suspects & now_.text) - shown_.text, nowText, shownIndexed, changes);
    CompareColours((suspects & shown_.text) - now_.text, nowIndexed, shownText, changes);
    for (const QRect& r : suspects& text)
      for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(Row(shownRows_.data(), y) + r.left(), Row(now_.rows, y) + r.left(),
                    static_cast<std::size_t>(r.width()));
    shown_.CopyText(now_, suspects & now_.text);
    shown_.text = now_.text;
    shown_.colours = now_.colours;
    pending_ = QRegion();
    return changes.Region();
  }

  void Show(QPainter& painter, const QRegion& region) const override {
    for (const QRect& r : region& Bounds()) {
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
    fresh->CatchUp();  // the drawing so far, before the text goes over it
    fresh->now_.CopyText(now_, now_.text & overlap);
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
    shown_.CopyText(now_, now_.text);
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
  DrawingMemory drawings_;
};

}  // namespace

std::unique_ptr<PictureImage> NewPaletteImage(QSize size, Color colour) {
  return std::make_unique<PaletteImage>(size, colour);
}

}  // namespace forms::detail
