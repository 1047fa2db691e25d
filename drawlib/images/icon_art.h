// The program's icon: a magenta eye with lashes on a grey ground, 32 x 32 in sixteen colours.
#pragma once

#include "indexed_image.h"

namespace imageset {

inline constexpr int kIconSize = 32;

// Indices into iconPalette().
IndexedImage programIcon();

}  // namespace imageset
