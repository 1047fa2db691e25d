// The program's icon: a magenta eye with lashes. The window icon is 32 x 32 in sixteen colours on
// a grey ground; the desktop's icons show the eye on a raised light grey tile, like a piece of
// the game, drawn anew in full colour at each of their sizes.
#pragma once

#include "indexed_image.h"

#include <QImage>

#include <array>

namespace imageset {

inline constexpr int kIconSize = 32;

// The sizes of the desktop's icon theme that the game ships, in pixels square.
inline constexpr std::array<int, 8> kDesktopIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Indices into iconPalette().
IndexedImage programIcon();

// The desktop icon of `size` pixels square, with an alpha channel: clear outside the tile's
// rounded corners.
QImage desktopIcon(int size);

}  // namespace imageset
