// The breadth-first search from the goal over bitmaps of the whole 25-bit space: one bit per mask
// for the arrangements reached, the current layer and the next (4 MiB each). While a layer is
// small, each of its arrangements tries its twenty pushes; once it is large, a kernel computes the
// next layer word by word as the pushed layer not reached yet (see bitmap_kernel.h). The bitmaps
// belong to the searching thread and are reused by its next search.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "search/bitmap_layout.h"
#include "search/push_search.h"
#include "search/search_kernel.h"

namespace search {

class BitmapSearch {
 public:
  // With `wayBack`, the search also keeps every arrangement's distance modulo three (8 MiB more),
  // from which WayBack walks to the goal.
  BitmapSearch(BoardBits goal, Follow follow, bool wayBack = false, Kernel kernel = ChosenKernel());
  ~BitmapSearch();
  BitmapSearch(const BitmapSearch&) = delete;
  BitmapSearch& operator=(const BitmapSearch&) = delete;

  int Distance() const { return distance_; }
  std::uint64_t LayerSize() const { return layerSize_; }
  // Whether the arrangement lies in the current layer or an earlier one.
  bool Reached(BoardBits arrangement) const;
  // Moves on to the next layer; false when every arrangement has been reached, or when the search
  // was stopped (which Stopped() tells): a stopped search goes no further.
  bool NextLayer();
  bool Stopped() const { return looks_.Stopped(); }
  // The selector positions of the fewest pushes from a reached arrangement to the goal. Only for
  // a search made with `wayBack`.
  std::vector<std::int16_t> WayBack(BoardBits from) const;

  struct Bitmaps;

 private:
  bool Outwards();
  bool Whole();
  bool Checkpoint(std::uint64_t found);
  bitmap::Word* NextLabel() const;

  BoardBits goal_;
  int pieces_;
  int distance_ = 0;
  std::uint64_t total_;
  std::uint64_t unreached_;
  std::uint64_t layerSize_ = 1;
  FollowLooks looks_;
  bool wayBack_;
  Kernel kernel_;
  const bitmap::Positions* positions_;  // the kernel's layout of the bitmaps
  std::unique_ptr<Bitmaps> own_;        // when the thread's bitmaps are taken by another search
  Bitmaps* bitmaps_;
  bool whole_ = false;  // whether a kernel has written whole bitmaps
  // While searching outwards: every position reached, layer by layer; the current layer last.
  std::vector<std::uint32_t> visited_;
  std::size_t layerStart_ = 0;
};

}  // namespace search
