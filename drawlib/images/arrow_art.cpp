/*
 * Builds the selector arrow as a sprite and mask pair for drawing with AND and then XOR. The
 * outline is painted in antialiased gradients and dithered onto the shared palette with black
 * excluded. A separate half-coverage test then decides, per pixel, whether the arrow is there.
 * Inside it the mask is black and the sprite keeps its colour; outside it the mask is white and
 * the sprite is forced to black.
 */
#include "arrow_art.h"

#include "dither.h"
#include "palette.h"
#include "tile_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace imageset {
namespace {

// Symmetric about the tile's middle row line y = 23; 37 pixels each way.
QPainterPath arrowOutline() {
  QPainterPath path;
  path.moveTo(4.5, 16.0);
  path.lineTo(21.5, 16.0);
  path.lineTo(21.5, 4.5);
  path.lineTo(41.5, 23.0);
  path.lineTo(21.5, 41.5);
  path.lineTo(21.5, 30.0);
  path.lineTo(4.5, 30.0);
  path.closeSubpath();
  return path;
}

// The body gradient spans y 4 to 42, the arrow's full height, so its stops fall at about y 15.4,
// 24.9 and 34.4. That is near the shaft's top edge, its middle and its lower part.
QImage arrowColours(const QPainterPath& outline) {
  QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient body(QPointF(0, 4), QPointF(0, 42));
  body.setColorAt(0.0, QColor(0xCC, 0xFF, 0xAA));
  body.setColorAt(0.3, QColor(0x77, 0xDD, 0x66));
  body.setColorAt(0.55, QColor(0x99, 0xAA, 0x99));
  body.setColorAt(0.8, QColor(0x44, 0x99, 0x44));
  body.setColorAt(1.0, QColor(0x22, 0x66, 0x33));
  p.fillPath(outline, body);
  // A sheen along the upper edge of the shaft and the head.
  QLinearGradient sheen(QPointF(0, 16), QPointF(0, 24));
  // From the shaft's top edge at y 16 to just below the middle row, white fades from alpha 90 to
  // clear.
  sheen.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF, 90));
  sheen.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF, 0));
  p.fillPath(outline, sheen);
  // Darker edges: a rim inside the outline.
  p.setClipPath(outline);
  p.strokePath(outline, QPen(QColor(0x11, 0x44, 0x22), 3.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.strokePath(outline, QPen(QColor(0x22, 0x66, 0x33), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  return image;
}

// Pixels at least half covered by the outline.
IndexedImage coverage(const QPainterPath& outline) {
  QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(outline, Qt::white);
  // The painter is ended before the pixels are read back.
  p.end();
  IndexedImage inside(kTileSize, kTileSize);
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) inside.at(x, y) = qRed(image.pixel(x, y)) >= 128 ? 1 : 0;
  return inside;
}

}  // namespace

ArrowPair rightArrow() {
  const QPainterPath outline = arrowOutline();
  const IndexedImage inside = coverage(outline);
  DitherOptions options;
  options.allowed = allIndicesExcept(256, {kBlack});  // the XOR sprite must not vanish inside
  IndexedImage sprite = ditherToTable(arrowColours(outline), sharedPalette(), options);
  // Coverage, not the dithered colours, decides the shape. An edge pixel less than half covered
  // may dither to some colour, but it is set to black here.
  IndexedImage mask(kTileSize, kTileSize, kWhite);
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      if (inside.at(x, y)) {
        mask.at(x, y) = kBlack;
      } else {
        sprite.at(x, y) = kBlack;
      }
    }
  return {sprite, mask};
}

}  // namespace imageset
