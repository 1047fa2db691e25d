// A frame as the list of what it draws, in order: bitmaps, whole or in part, and the lines of the
// stage caption. Two frames' lists say where their pictures can differ (redraw_area.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace presentation {

// Pixels from (left, top) up to, not including, (right, bottom).
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Intersects(const Rect& r) const { return !(*this & r).Empty(); }
  bool Contains(const Rect& r) const {
    return left <= r.left && top <= r.top && right >= r.right && bottom >= r.bottom;
  }
  Rect operator&(const Rect& r) const {
    return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
  }
  // The rectangle around both.
  Rect operator|(const Rect& r) const {
    if (Empty()) return r;
    if (r.Empty()) return *this;
    return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
  }
  bool operator==(const Rect&) const = default;
};

struct SceneDraw {
  enum class Kind : std::uint8_t {
    Bitmap,      // DrawBitmap: the whole bitmap `id` at `to`
    BitmapPart,  // DrawBitmap3: `source` of bitmap `id` (rows counted up from its bottom row) onto `to`
    Text,        // a caption line printed at (textX, textY) somewhere inside `to`
  };
  Kind kind = Kind::Bitmap;
  Rect to;  // every pixel the draw can touch
  std::int32_t id = 0;
  std::uint32_t rop = 0;
  Rect source;
  std::string text;
  float textX = 0, textY = 0;
  std::uint8_t red = 0, green = 0, blue = 0;

  // Whether any part of it may be drawn on its own, the pixels of that part being the same as
  // when it is drawn whole: a bitmap drawn at its own size, whose raster operation acts on each
  // pixel alone. A stretched part samples by its whole size, and text is laid out whole.
  bool Divisible() const {
    return kind != Kind::Text && source.Width() == to.Width() && source.Height() == to.Height();
  }
  bool operator==(const SceneDraw&) const = default;
};

using SceneDraws = std::vector<SceneDraw>;

}  // namespace presentation
