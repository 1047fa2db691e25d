#include "icon_art.h"

#include "dither.h"
#include "palette.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace imageset {
namespace {

// The eye is laid out on a square of 32 units, the window icon's pixels. Every size draws it anew
// at its own scale: strokes never thinner than a pixel, and as much detail as the size can show.
constexpr double kUnits = kIconSize;

struct Detail {
  double scale;  // pixels per unit
  bool small;    // too few pixels for shading: a plain iris, three short lashes
  int lashes;
  bool irisRing;  // a dark rim round the iris and a second glint

  explicit Detail(int size)
      : scale(size / kUnits),
        small(size < 22),
        lashes(small       ? 3
               : size < 64 ? 5
                           : 7),
        irisRing(size >= 48) {}

  // A stroke `units` wide, or one `minimumPixels` wide where that is wider.
  double stroke(double units, double minimumPixels) const { return std::max(units, minimumPixels / scale); }
};

QPainterPath upperLid() {
  QPainterPath path(QPointF(3.5, 17.5));
  path.cubicTo(QPointF(9, 5.5), QPointF(23, 5.5), QPointF(28.5, 17.5));
  return path;
}

// The eye, in units, on whatever ground the painter already holds.
void drawEye(QPainter& p, const Detail& detail) {
  QPainterPath eye = upperLid();
  eye.cubicTo(QPointF(23, 27.5), QPointF(9, 27.5), QPointF(3.5, 17.5));
  eye.closeSubpath();
  p.fillPath(eye, Qt::white);

  p.save();
  p.setClipPath(eye);
  QRadialGradient iris(QPointF(15, 15), 7);
  iris.setColorAt(0.0, QColor(0xFF, 0x44, 0xFF));
  iris.setColorAt(0.7, QColor(0xCC, 0x00, 0xCC));
  iris.setColorAt(1.0, QColor(0x80, 0x00, 0x80));
  p.setPen(detail.irisRing ? QPen(QColor(0x60, 0x00, 0x60), 0.5) : QPen(Qt::NoPen));
  p.setBrush(detail.small ? QBrush(QColor(0xCC, 0x00, 0xCC)) : QBrush(iris));
  const double irisRadius = detail.small ? 5.2 : 6.2;
  p.drawEllipse(QPointF(16, 17), irisRadius, irisRadius);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(16, 17), 2.6, 2.6);
  p.setBrush(Qt::white);
  const double glint = std::max(1.5, 0.6 / detail.scale);
  p.drawEllipse(QPointF(13.8, 14.6), glint, glint);
  if (detail.irisRing) p.drawEllipse(QPointF(18.6, 19.4), 0.7, 0.7);
  p.restore();

  p.strokePath(eye, QPen(QColor(0x80, 0x00, 0x80), detail.stroke(1.2, 1.0)));
  p.strokePath(upperLid(), QPen(QColor(0xFF, 0x00, 0xFF), detail.stroke(2.2, 1.0), Qt::SolidLine, Qt::RoundCap));
  // The lashes fan out from the middle of the upper lid, their roots evenly spread along it.
  const QPainterPath lid = upperLid();
  p.setPen(QPen(QColor(0x80, 0x00, 0x80), detail.stroke(1.3, 1.0), Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < detail.lashes; ++i) {
    const double t = 0.2 + 0.6 * i / (detail.lashes - 1);
    const QPointF at = lid.pointAtPercent(t);
    const double angle = lid.angleAtPercent(t) * M_PI / 180.0;
    QPointF dir(-std::sin(angle) + (t - 0.5) * 1.4, -std::cos(angle));
    dir /= std::hypot(dir.x(), dir.y());
    p.drawLine(at, at + dir * (detail.small ? 3.5 : 4.5));
  }
}

// The raised tile of a piece, in units: light grey, with rounded corners, a white band inside its
// top and left edges and a dark one inside its bottom and right edges, in a dark outline.
void drawTile(QPainter& p, const Detail& detail) {
  const double edge = 1.0 / detail.scale;  // one pixel
  const double band = std::max(edge, kUnits / 32);
  const double radius = kUnits / 8;
  const QRectF tile(edge / 2, edge / 2, kUnits - edge, kUnits - edge);
  QPainterPath outline;
  outline.addRoundedRect(tile, radius, radius);
  QPainterPath face;
  face.addRoundedRect(tile.adjusted(band, band, -band, -band), radius - band, radius - band);
  QLinearGradient grey(tile.topLeft(), tile.bottomRight());
  grey.setColorAt(0.0, QColor(0xE0, 0xE0, 0xE0));
  grey.setColorAt(1.0, QColor(0xB8, 0xB8, 0xB8));

  p.fillPath(outline, Qt::white);
  p.fillPath(outline.intersected(outline.translated(band, band)), QColor(0x66, 0x66, 0x66));
  p.fillPath(face, grey);
  p.strokePath(outline, QPen(QColor(0x55, 0x55, 0x55), edge));
}

// A stage's goal pattern on the tile's face: a 5 x 5 board whose goal cells are the game's
// magenta and whose other cells are sunk into the tile. It marks the stage designer. The cells
// lie on whole pixels at every size, so that even the smallest icon shows sharp squares.
void drawPattern(QPainter& p, const Detail& detail) {
  constexpr int kCells = 5;
  constexpr bool kGoal[kCells][kCells] = {{false, false, true, false, false},
                                          {false, true, true, true, false},
                                          {true, true, false, true, true},
                                          {false, true, true, true, false},
                                          {false, false, true, false, false}};
  const int size = static_cast<int>(std::lround(kUnits * detail.scale));
  const int pitch = (size - 2 * static_cast<int>(std::lround(size * 5.0 / 32))) / kCells;
  const int margin = (size - kCells * pitch) / 2;
  const int gap = std::max(1, pitch / 6);
  p.save();
  p.resetTransform();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      p.setBrush(kGoal[r][c] ? QColor(0xCC, 0x00, 0xCC) : QColor(0x8C, 0x8C, 0x8C));
      p.drawRect(margin + c * pitch, margin + r * pitch, pitch - gap, pitch - gap);
    }
  p.restore();
}

QImage windowIconPicture() {
  QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawEye(p, Detail(kIconSize));
  return image;
}

}  // namespace

IndexedImage programIcon() {
  DitherOptions options;
  options.spread = 40;
  return ditherToTable(windowIconPicture(), iconPalette(), options);
}

QImage desktopIcon(int size, IconSubject subject) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const Detail detail(size);
  p.scale(detail.scale, detail.scale);
  drawTile(p, detail);
  if (subject == IconSubject::kGame)
    drawEye(p, detail);
  else
    drawPattern(p, detail);
  return image;
}

}  // namespace imageset
