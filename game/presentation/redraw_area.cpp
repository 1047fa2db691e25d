#include "presentation/redraw_area.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace presentation {
namespace {

class Area {
 public:
  explicit Area(std::vector<Rect>& rects) : rects_(rects) {}

  void Add(const Rect& r) {
    if (!r.Empty()) rects_.push_back(r);
  }

  // Overlapping rectangles become the rectangle around them, so that no pixel is drawn twice.
  void Separate() {
    for (bool joined = true; joined;) {
      joined = false;
      for (std::size_t i = 0; i < rects_.size() && !joined; ++i)
        for (std::size_t j = i + 1; j < rects_.size() && !joined; ++j)
          if (rects_[i].Intersects(rects_[j])) {
            rects_[i] = rects_[i] | rects_[j];
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
          }
    }
  }

  // Whether a draw that must be drawn whole reaches into the area without lying inside one of its
  // rectangles.
  bool Cuts(const SceneDraw& draw) const {
    if (draw.Divisible()) return false;
    if (draw.kind == SceneDraw::Kind::Text) {
      Rect around;
      for (const Rect& r : rects_) around = around | r;
      if (!around.Intersects(draw.to)) return false;
    } else if (std::none_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.Intersects(draw.to); })) {
      return false;
    }
    return std::none_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.Contains(draw.to); });
  }

 private:
  std::vector<Rect>& rects_;
};

// Adds the places of the draws that are not in a longest run of draws both middles make in the
// same order.
void AddUnmatched(const SceneDraw* before, std::size_t n, const SceneDraw* after, std::size_t m, Area& area) {
  // lengths[i * (m + 1) + j]: the longest common run of before[i..] and after[j..]. A frame that
  // changes a few draws needs a small table, which the stack holds.
  const std::size_t cells = (n + 1) * (m + 1);
  std::array<std::uint16_t, 64> few{};
  std::vector<std::uint16_t> many(cells <= few.size() ? 0 : cells, 0);
  std::uint16_t* lengths = cells <= few.size() ? few.data() : many.data();
  auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return lengths[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = before[i] == after[j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                       : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (before[i] == after[j]) {
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      area.Add(before[i++].to);
    } else {
      area.Add(after[j++].to);
    }
  }
  for (; i < n; ++i) area.Add(before[i].to);
  for (; j < m; ++j) area.Add(after[j].to);
}

}  // namespace

void RedrawArea(const SceneDraws& before, const SceneDraws& after, std::vector<Rect>& rects) {
  std::size_t head = 0, tail = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  rects.clear();
  Area area(rects);
  AddUnmatched(before.data() + head, before.size() - head - tail, after.data() + head, after.size() - head - tail,
               area);
  for (bool widened = true; widened;) {
    area.Separate();
    widened = false;
    for (const SceneDraw& draw : after)
      if (area.Cuts(draw)) {
        area.Add(draw.to);
        widened = true;
        break;
      }
  }
}

}  // namespace presentation
