// The selector arrow, pointing right: a sprite that is pure black outside the arrow and never pure
// black inside it, and its mask, pure black inside and pure white outside.
#pragma once

#include "indexed_image.h"

namespace imageset {

struct ArrowPair {
  IndexedImage sprite;
  IndexedImage mask;
};

ArrowPair rightArrow();

}  // namespace imageset
