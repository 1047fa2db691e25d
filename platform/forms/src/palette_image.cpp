// A picture box's image as a 256-colour palette device, the way a palette display keeps it: drawing
// through the device context writes colour indices, and the indices become colours only where
// they reach the screen. The box's own text is drawn in true colour over the indices (so it looks
// as on a true-colour surface) and stays until drawing through the device context covers it;
// raster operations there combine with the indices beneath it.
//
// Besides the image as it is, this keeps the image as the screen shows it, in true colour: what
// was drawn since is composed and compared with it, so that only what changed goes to the screen,
// and a paint copies from it.
#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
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
// to the screen as a request of its own. Kept from one refresh to the next, so that gathering
// allocates nothing once it has room.
class ChangeCollector {
 public:
  static constexpr int kJoin = 16;

  void Add(int y, int left, int right) {
    if (right > left) runs_.push_back({y, left, right});
  }

  // The rectangles around the runs added since the last call.
  QRegion TakeRegion() {
    // A refresh that compares one rectangle adds its runs in order.
    if (!std::is_sorted(runs_.begin(), runs_.end())) std::sort(runs_.begin(), runs_.end());
    boxes_.clear();
    for (const Run& run : runs_) {
      const Box strip{run.left, run.y, run.right, run.y + 1};
      auto reaches = [&](const Box& b) { return b.Grown(kJoin, 0, 1).Overlaps(strip); };
      if (auto it = std::find_if(boxes_.begin(), boxes_.end(), reaches); it != boxes_.end())
        it->Take(strip);
      else
        boxes_.push_back(strip);
    }
    for (bool joined = true; joined;) {
      joined = false;
      for (std::size_t i = 0; i < boxes_.size() && !joined; ++i)
        for (std::size_t j = i + 1; j < boxes_.size() && !joined; ++j)
          if (boxes_[i].Grown(kJoin, kJoin, kJoin).Overlaps(boxes_[j])) {
            boxes_[i].Take(boxes_[j]);
            boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
          }
    }
    runs_.clear();
    QRegion region;
    for (const Box& b : boxes_) region += QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    return region;
  }

 private:
  struct Run {
    int y, left, right;
    auto operator<=>(const Run&) const = default;
  };
  // A rectangle by its edges, the right and bottom ones outside it: plain arithmetic for a
  // gathering that runs at every frame.
  struct Box {
    int left, top, right, bottom;
    Box Grown(int sideways, int up, int down) const {
      return {left - sideways, top - up, right + sideways, bottom + down};
    }
    bool Overlaps(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
    void Take(const Box& b) {
      left = std::min(left, b.left), top = std::min(top, b.top);
      right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
    }
  };
  std::vector<Run> runs_;
  std::vector<Box> boxes_;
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

// The rows of an image of 32-bit pixels: its top-left pixel, and the words from one row to the next.
struct PixelRows {
  std::uint32_t* first;
  std::ptrdiff_t stride;
  std::uint32_t* Row(int y) const { return first + y * stride; }
};

PixelRows RowsOf(QImage& image) { return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4}; }

// The image as drawn: indices in a colour table, and true-colour text over them.
struct Layers {
  const std::uint8_t* rows = nullptr;  // the indices, rows of the device's stride
  Colours colours{};
  QRegion text;
  TextPixels textPixels;  // valid inside `text`

  // The colours of a row's indices, from `left` on, text aside.
  void IndexColours(int y, int left, int width, int stride, std::uint32_t* out) const {
    const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(y) * stride + left;
    int x = 0;
    // Four at a time: the loop's own count and test would cost as much as the lookups.
    for (; x + 4 <= width; x += 4) {
      out[x] = colours[from[x]];
      out[x + 1] = colours[from[x + 1]];
      out[x + 2] = colours[from[x + 2]];
      out[x + 3] = colours[from[x + 3]];
    }
    for (; x < width; ++x) out[x] = colours[from[x]];
  }

  // Writes the pixels of `area` to `out`, text and all.
  void Compose(const QRect& area, int stride, const PixelRows& out) const {
    for (int y = 0; y < area.height(); ++y) IndexColours(area.top() + y, area.left(), area.width(), stride, out.Row(y));
    for (const QRect& r : text& area) {
      for (int y = r.top(); y <= r.bottom(); ++y)
        textPixels.Read(y, r.left(), r.width(), out.Row(y - area.top()) + (r.left() - area.left()));
    }
  }

  // Takes the text pixels of `from` inside `region`.
  void CopyText(const Layers& from, const QRegion& region) {
    for (const QRect& r : region) textPixels.CopyFrom(from.textPixels, r);
  }
};

// The first x from `x` on where two rows of pixels differ (`kDiffer`) or agree (not `kDiffer`),
// or `width` if there is none. Eight bytes are compared at a time, the last eight of the row for what
// is left: their differences, one lane a pixel, tell the first lane that differs or is zero at once.
template <bool kDiffer, typename Pixel>
int Find(const Pixel* a, const Pixel* b, int x, int width) {
  using Word = std::uint64_t;
  constexpr int kLanes = sizeof(Word) / sizeof(Pixel), kBits = 8 * sizeof(Pixel);
  if (std::endian::native != std::endian::little || width < kLanes) {
    while (x < width && (a[x] != b[x]) != kDiffer) ++x;
    return x;
  }
  constexpr Word kLow = ~Word{0} / ((Word{1} << (kBits - 1) << 1) - 1);  // 1 in each lane
  constexpr Word kHigh = kLow << (kBits - 1);
  // The first lane, from `from` on, that differs or is zero: a lane above the first zero one may
  // be flagged wrongly, never the first, so the lanes before `from` are made to differ then.
  auto first = [&](int at, int from) {
    Word wa, wb;
    std::memcpy(&wa, a + at, sizeof wa);
    std::memcpy(&wb, b + at, sizeof wb);
    const Word before = (Word{1} << (from * kBits)) - 1, d = wa ^ wb;
    const Word found = kDiffer ? d & ~before : ((d | before) - kLow) & ~(d | before) & kHigh;
    return found == 0 ? kLanes : std::countr_zero(found) / kBits;
  };
  for (; x + kLanes <= width; x += kLanes)
    if (const int lane = first(x, 0); lane < kLanes) return x + lane;
  if (x == width) return x;
  const int last = width - kLanes;
  return last + first(last, x - last);
}

// Calls `run(left, right)` for the runs of a row where two rows of pixels differ; `left` is the
// rows' first x. Runs closer than ChangeCollector::kJoin are given as one; a run ends exactly at its
// last differing pixel.
template <typename Pixel, typename Run>
void ForDifferingRuns(const Pixel* a, const Pixel* b, int width, int left, Run&& run) {
  int runLeft = 0, runRight = -1;
  for (int x = Find<true>(a, b, 0, width); x < width; x = Find<true>(a, b, x, width)) {
    const int start = x;
    x = Find<false>(a, b, x, width);
    if (runRight >= 0 && start - runRight > ChangeCollector::kJoin) run(left + runLeft, left + runRight);
    if (runRight < 0 || start - runRight > ChangeCollector::kJoin) runLeft = start;
    runRight = x;
  }
  if (runRight >= 0) run(left + runLeft, left + runRight);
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
  PaletteImage(QSize size, Color colour)
      : size_(size), dc_(GdiCreatePaletteSurfaceDC(size.width(), size.height())), shown_(size, QImage::Format_RGB32) {
    if (dc_ == nullptr) return;
    indices_ = GdiSurfaceIndices(dc_, nullptr, nullptr, &stride_);
    now_.rows = indices_;
    shownIndices_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(size.height()));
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
    now_.Compose(cut, stride_, RowsOf(under));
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

  // What may have changed is compared with what the screen shows, which takes it in: by the
  // indices, which tell at a glance, unless text lies on either side or the colours changed.
  QRegion TakeChanges() override {
    if (dc_ == nullptr) return {};
    CatchUp();
    // The common case of a paint that follows a refresh: nothing new since.
    if (!recoloured_ && pending_.isEmpty()) return {};
    const QRegion suspects = recoloured_ ? QRegion(Bounds()) : pending_;
    // Text lies mostly outside what a frame draws (the caption above the board), and the region
    // arithmetic is left out then.
    QRegion byColour;
    if (recoloured_) {
      byColour = suspects;
    } else if (const QRect around = suspects.boundingRect();
               now_.text.intersects(around) || shownText_.intersects(around)) {
      byColour = suspects & (now_.text | shownText_);
    }
    const QRegion byIndex = byColour.isEmpty() ? suspects : suspects - byColour;
    const PixelRows shown = RowsOf(shown_);
    for (const QRect& r : byIndex) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint8_t* now = Row(indices_, y);
        std::uint8_t* was = Row(shownIndices_.data(), y);
        if (std::memcmp(now + r.left(), was + r.left(), static_cast<std::size_t>(r.width())) == 0) continue;
        ForDifferingRuns(now + r.left(), was + r.left(), r.width(), r.left(), [&](int left, int right) {
          changes_.Add(y, left, right);
          std::memcpy(was + left, now + left, static_cast<std::size_t>(right - left));
          now_.IndexColours(y, left, right - left, stride_, shown.Row(y) + left);
        });
      }
    }
    for (const QRect& r : byColour) {
      if (composed_.width() < r.width() || composed_.height() < r.height())
        composed_ = QImage(r.size().expandedTo(composed_.size()), QImage::Format_RGB32);
      const PixelRows composed = RowsOf(composed_);
      now_.Compose(r, stride_, composed);
      const auto width = static_cast<std::size_t>(r.width());
      for (int y = 0; y < r.height(); ++y) {
        std::uint32_t* was = shown.Row(r.top() + y) + r.left();
        ForDifferingRuns(composed.Row(y), was, r.width(), r.left(),
                         [&](int left, int right) { changes_.Add(r.top() + y, left, right); });
        std::memcpy(was, composed.Row(y), width * 4);
        std::memcpy(Row(shownIndices_.data(), r.top() + y) + r.left(), Row(indices_, r.top() + y) + r.left(), width);
      }
    }
    shownText_ = now_.text;
    recoloured_ = false;
    pending_ = QRegion();
    return changes_.TakeRegion();
  }

  QImage Shown() const override { return shown_; }

  QImage Snapshot() override {
    if (dc_ == nullptr) return {};
    CatchUp();
    QImage pixels(size_, QImage::Format_RGB32);
    now_.Compose(Bounds(), stride_, RowsOf(pixels));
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
  // must see, and the colour table, when it was loaded again.
  void CatchUp() {
    RECT drawn{};
    GdiTakeDrawnBounds(dc_, &drawn);
    if (const QRect rect(drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top); !rect.isEmpty()) {
      if (now_.text.intersects(rect)) now_.text -= rect;
      pending_ += rect;
    }
    if (const DWORD loads = GdiSurfaceColourLoads(dc_); loads != colourLoads_) {
      colourLoads_ = loads;
      const Colours before = now_.colours;
      GdiSurfaceColours(dc_, now_.colours.data());
      recoloured_ = recoloured_ || now_.colours != before;
    }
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
    now_.Compose(Bounds(), stride_, RowsOf(shown_));
    std::memcpy(shownIndices_.data(), indices_, shownIndices_.size());
    shownText_ = now_.text;
    recoloured_ = false;
    pending_ = QRegion();
  }

  QSize size_;
  HDC dc_ = nullptr;
  std::uint8_t* indices_ = nullptr;  // the device's own
  int stride_ = 0;
  Layers now_;                              // the image as it is: the device's indices
  DWORD colourLoads_ = 0;                   // of the device's colour table when `now_.colours` was read
  bool recoloured_ = false;                 // the colour table changed since the screen was last brought up to date
  QImage shown_;                            // the image as the screen shows it
  std::vector<std::uint8_t> shownIndices_;  // the indices it shows, rows of the device's stride
  QRegion shownText_;                       // where it shows text over them
  QImage composed_;                         // room for the pixels of what may have changed
  QRegion pending_;                         // drawn since the screen was last brought up to date
  ChangeCollector changes_;                 // room for what a refresh finds
  DrawingMemory drawings_;
};

}  // namespace

std::unique_ptr<PictureImage> NewPaletteImage(QSize size, Color colour) {
  return std::make_unique<PaletteImage>(size, colour);
}

}  // namespace forms::detail
