// The eye tiles: the face of a 46 x 46 tile (light grey, with the eye in one of its states) and the
// two bevels that make it a raised piece or a sunken goal socket.
#pragma once

#include "indexed_image.h"

#include <QImage>

#include "drawlib/scene_geometry.h"

namespace imageset {

// A tile fills one cell of the board.
inline constexpr int kTileSize = drawlib::kCellSize;
inline constexpr int kBevel = 2;

enum class EyeState { Open, HalfClosed, Closed, SmallTear, LargeTear };

// The whole 46 x 46 tile face, bevel area included (the bevels are laid over it afterwards).
QImage tileFace(EyeState state);

// A raised piece: white along the top and left, dark grey (0x66 inside, 0x55 outside) along the
// bottom and right.
void applyRaisedBevel(IndexedImage& tile);
// A sunken socket: dark grey (0x55) along the top and left, white along the bottom and right.
void applySunkenBevel(IndexedImage& tile);

}  // namespace imageset
