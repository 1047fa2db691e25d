#include "image_set.h"

#include "arrow_art.h"
#include "dither.h"
#include "icon_art.h"
#include "packed_dib.h"
#include "palette.h"
#include "scene_art.h"
#include "tile_art.h"

#include <QBuffer>
#include <QImage>

#include "drawlib/image_ids.h"

namespace imageset {
namespace {

using namespace drawlib;

IndexedImage tile(EyeState state) { return ditherToTable(tileFace(state), sharedPalette()); }

IndexedImage raised(EyeState state) {
  IndexedImage t = tile(state);
  applyRaisedBevel(t);
  return t;
}

}  // namespace

std::vector<Bitmap> libraryBitmaps() {
  std::vector<Bitmap> set;
  // The goal socket and the closed-eye frame share everything inside the bevel.
  IndexedImage goal = tile(EyeState::Closed);
  applySunkenBevel(goal);
  set.push_back({kGoalMark, goal});

  const ArrowPair arrow = rightArrow();
  // Right, then down, left and up: one clockwise quarter turn per pair.
  int turn = 0;
  for (const int id : {kArrowRight, kArrowDown, kArrowLeft, kArrowUp}) {
    set.push_back({id, rotatedClockwise(arrow.sprite, turn)});
    set.push_back({MaskOf(id), rotatedClockwise(arrow.mask, turn)});
    ++turn;
  }

  set.push_back({kBackground, backgroundScene()});
  const IndexedImage piece = raised(EyeState::Open);
  set.push_back({kOpenEye, piece});
  set.push_back({kHalfClosedEye, raised(EyeState::HalfClosed)});
  set.push_back({kClosedEye, raised(EyeState::Closed)});
  set.push_back({kSmallTear, raised(EyeState::SmallTear)});
  set.push_back({kLargeTear, raised(EyeState::LargeTear)});
  // The part-pieces are the bottom rows of the piece: the left and bottom bands stay, the top
  // band is cut away.
  int id = kPartPiecesLeavingTop;
  for (int rows : kPartPieceRows) set.push_back({id++, cropRows(piece, kTileSize - rows, rows)});
  return set;
}

QByteArray libraryDib(const Bitmap& bitmap) {
  DibFields fields;
  // The goal mark leaves the colour counts to the bit depth; the others name all 256.
  fields.colorsUsed = bitmap.id == kGoalMark ? 0 : 256;
  fields.colorsImportant = fields.colorsUsed;
  return packedDib(bitmap.image, sharedPalette(), fields);
}

QByteArray dialogPictureDib() { return packedDib(dialogPicture(), sharedPalette(), {8, 256, 256}); }

QByteArray iconDib() { return packedDib(programIcon(), iconPalette(), {4, 16, 16}); }

QByteArray desktopIconPng(int size, IconSubject subject) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  desktopIcon(size, subject).save(&buffer, "PNG");
  return bytes;
}

}  // namespace imageset
