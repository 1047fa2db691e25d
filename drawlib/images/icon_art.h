// The program's icon: a magenta eye with lashes. The window icon is 32 x 32 in sixteen colours on
// a grey ground; the desktop's icons show the eye (or the stage designer's pattern) on a raised
// light grey tile, like a piece of the game, drawn anew in full colour at each of their sizes.
#pragma once

#include "indexed_image.h"

#include <QImage>

#include <array>
#include <utility>

namespace imageset {

inline constexpr int kIconSize = 32;

// The sizes of the desktop's icon theme that the game ships, in pixels square.
inline constexpr std::array<int, 8> kDesktopIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Indices into iconPalette().
IndexedImage programIcon();

// What a desktop icon shows on its tile: the game's eye, or, for the stage designer, a stage's
// goal pattern. Each program's icon file is named after the program.
enum class IconSubject { kGame, kDesigner };
inline constexpr std::array<std::pair<IconSubject, const char*>, 2> kDesktopIconNames = {
    {{IconSubject::kGame, "ringshift"}, {IconSubject::kDesigner, "ringshift-designer"}}};

// The desktop icon of `size` pixels square, with an alpha channel: clear outside the tile's
// rounded corners.
QImage desktopIcon(int size, IconSubject subject);

}  // namespace imageset
