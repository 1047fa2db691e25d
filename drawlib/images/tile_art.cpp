#include "tile_art.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace imageset {
namespace {

constexpr QPointF kInnerCorner(6.0, 21.0);
constexpr QPointF kOuterCorner(40.0, 21.0);

// A lid curve between the eye's two corners that bulges to `controlY` (above the corners for a
// smaller value, below for a larger one).
QPainterPath lidCurve(double controlY) {
  QPainterPath path(kInnerCorner);
  path.cubicTo(QPointF(13.0, controlY), QPointF(33.0, controlY), kOuterCorner);
  return path;
}

constexpr double kUpperOpen = 6.5;
constexpr double kLower = 30.5;
constexpr double kUpperHalf = 17.5;
constexpr double kUpperClosed = 28.0;

// The almond between an upper and a lower lid curve.
QPainterPath almond(double upperY, double lowerY) {
  QPainterPath path = lidCurve(upperY);
  path.cubicTo(QPointF(32.0, lowerY), QPointF(14.0, lowerY), kInnerCorner);
  path.closeSubpath();
  return path;
}

void paintFace(QPainter& p) {
  QLinearGradient face(QPointF(2, 2), QPointF(44, 44));
  face.setColorAt(0.0, QColor(0xE6, 0xE6, 0xE6));
  face.setColorAt(0.55, QColor(0xC8, 0xC8, 0xCA));
  face.setColorAt(1.0, QColor(0xAE, 0xAE, 0xB2));
  p.fillRect(QRectF(0, 0, kTileSize, kTileSize), face);
}

// Soft pink colour on the lid above the eye.
void paintShadow(QPainter& p, double upperY) {
  QRadialGradient shadow(QPointF(23, upperY + 9), 16);
  shadow.setColorAt(0.0, QColor(0xFF, 0x88, 0xDD, 120));
  shadow.setColorAt(0.6, QColor(0xFF, 0xAA, 0xEE, 50));
  shadow.setColorAt(1.0, QColor(0xFF, 0xCC, 0xFF, 0));
  QPainterPath lid = almond(upperY - 6.0, upperY + 10.0);
  p.fillPath(lid, shadow);
}

void paintEyeball(QPainter& p, double upperY) {
  const QPainterPath eye = almond(upperY, kLower);
  QRadialGradient white(QPointF(23, 19), 18);
  white.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
  white.setColorAt(0.7, QColor(0xFF, 0xF0, 0xFA));
  white.setColorAt(1.0, QColor(0xEE, 0xBB, 0xDD));
  p.fillPath(eye, white);

  p.save();
  p.setClipPath(eye);
  const QPointF centre(23.0, 19.5);
  QRadialGradient iris(QPointF(22.0, 18.0), 8.0);
  iris.setColorAt(0.0, QColor(0xEE, 0x66, 0xEE));
  iris.setColorAt(0.55, QColor(0xBB, 0x22, 0xAA));
  iris.setColorAt(0.9, QColor(0x77, 0x00, 0x77));
  iris.setColorAt(1.0, QColor(0x44, 0x00, 0x44));
  p.setPen(Qt::NoPen);
  p.setBrush(iris);
  p.drawEllipse(centre, 7.6, 7.6);
  p.setBrush(QColor(0x22, 0x00, 0x22));
  p.drawEllipse(centre, 3.2, 3.2);
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(QPointF(20.4, 16.6), 2.0, 2.0);
  p.drawEllipse(QPointF(25.6, 22.4), 0.9, 0.9);
  // The upper lid's shade on the top of the eyeball.
  QLinearGradient shade(QPointF(0, upperY + 5), QPointF(0, upperY + 11));
  shade.setColorAt(0.0, QColor(0x66, 0x00, 0x55, 110));
  shade.setColorAt(1.0, QColor(0x66, 0x00, 0x55, 0));
  p.fillPath(eye, shade);
  p.restore();
}

// The lowered part of the upper lid, between its open position and `lidY`, hiding the eyeball
// under it.
void paintLid(QPainter& p, double lidY) {
  QPainterPath lid = lidCurve(kUpperOpen);
  lid.cubicTo(QPointF(33.0, lidY), QPointF(13.0, lidY), kInnerCorner);
  lid.closeSubpath();
  QLinearGradient skin(QPointF(0, 8), QPointF(0, lidY));
  skin.setColorAt(0.0, QColor(0xEE, 0xDD, 0xE8));
  skin.setColorAt(0.6, QColor(0xEE, 0xBB, 0xDD));
  skin.setColorAt(1.0, QColor(0xDD, 0x88, 0xC4));
  p.fillPath(lid, skin);
}

// A closed eye keeps a soft crease where the open lid was.
void paintCrease(QPainter& p) {
  QPainterPath crease(QPointF(10.0, 19.0));
  crease.cubicTo(QPointF(15.0, 12.5), QPointF(31.0, 12.5), QPointF(36.0, 19.0));
  p.strokePath(crease, QPen(QColor(0xDD, 0x77, 0xBB), 1.0, Qt::SolidLine, Qt::RoundCap));
}

// Where the lash line of a lid curve lies at parameter t, and the way its lashes point.
struct LashRoot {
  QPointF at;
  QPointF direction;
};

LashRoot lashRoot(const QPainterPath& curve, double t, bool downwards) {
  const QPointF at = curve.pointAtPercent(t);
  const double angle = curve.angleAtPercent(t) * M_PI / 180.0;  // counter-clockwise, y up
  QPointF normal(-std::sin(angle), -std::cos(angle));           // upwards on screen
  if (downwards) normal = -normal;
  // Lashes fan out towards the eye's ends.
  const double fan = (t - 0.5) * 1.2;
  const QPointF direction(normal.x() + fan, normal.y());
  const double length = std::hypot(direction.x(), direction.y());
  return {at, direction / length};
}

void paintLashLine(QPainter& p, double lidY, bool lashesDown, double lashLength) {
  const QPainterPath curve = lidCurve(lidY);
  QPen lineOuter(QColor(0x66, 0x00, 0x55), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.strokePath(curve, lineOuter);
  QPen lineInner(QColor(0xDD, 0x11, 0xAA), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.strokePath(curve, lineInner);

  constexpr std::array<double, 7> kRoots = {0.16, 0.28, 0.40, 0.52, 0.64, 0.76, 0.88};
  QPen lash(QColor(0x77, 0x00, 0x66), 1.25, Qt::SolidLine, Qt::RoundCap);
  p.setPen(lash);
  for (double t : kRoots) {
    const LashRoot root = lashRoot(curve, t, lashesDown);
    const double length = lashLength * (1.0 - 0.9 * std::abs(t - 0.52));
    const QPointF tip = root.at + root.direction * length;
    // A slight curl: the lash bends towards the outer corner.
    QPainterPath stroke(root.at);
    const QPointF bend(root.direction.y() * (lashesDown ? -1.0 : 1.0), 0.0);
    stroke.quadTo(root.at + root.direction * (length * 0.6) + bend * 0.0, tip + bend * 0.8);
    p.drawPath(stroke);
  }
}

// The lower lid: corner to corner under an open eye; under a closed one only its middle part.
void paintLowerLid(QPainter& p, double lowerY, bool whole) {
  QPainterPath lower(kInnerCorner);
  lower.cubicTo(QPointF(14.0, lowerY), QPointF(32.0, lowerY), kOuterCorner);
  if (!whole) {
    QPainterPath part;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
      const QPointF at = lower.pointAtPercent(0.25 + 0.5 * i / kSteps);
      if (i == 0)
        part.moveTo(at);
      else
        part.lineTo(at);
    }
    lower = part;
  }
  QPen pen(QColor(0xFF, 0x55, 0xBB), whole ? 1.5 : 1.2, Qt::SolidLine, Qt::RoundCap);
  p.strokePath(lower, pen);
}

// A tear drop whose round end has its centre at `centre`.
void paintTear(QPainter& p, QPointF centre, double radius) {
  QPainterPath drop(QPointF(centre.x(), centre.y() - 2.3 * radius));
  drop.cubicTo(QPointF(centre.x() + 0.3 * radius, centre.y() - 1.2 * radius),
               QPointF(centre.x() + radius, centre.y() - 0.7 * radius), QPointF(centre.x() + radius, centre.y()));
  drop.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -180);
  drop.cubicTo(QPointF(centre.x() - radius, centre.y() - 0.7 * radius),
               QPointF(centre.x() - 0.3 * radius, centre.y() - 1.2 * radius),
               QPointF(centre.x(), centre.y() - 2.3 * radius));
  QRadialGradient water(centre + QPointF(-0.3 * radius, -0.4 * radius), radius * 1.6);
  water.setColorAt(0.0, QColor(0xAA, 0xFF, 0xEE));
  water.setColorAt(0.5, QColor(0x22, 0xCC, 0xCC));
  water.setColorAt(1.0, QColor(0x00, 0x77, 0x99));
  p.fillPath(drop, water);
  p.strokePath(drop, QPen(QColor(0x00, 0x55, 0x77), 0.8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(centre + QPointF(-0.35 * radius, -0.35 * radius), 0.32 * radius + 0.3, 0.32 * radius + 0.3);
}

}  // namespace

QImage tileFace(EyeState state) {
  QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  paintFace(p);
  switch (state) {
    case EyeState::Open:
      paintShadow(p, kUpperOpen);
      paintEyeball(p, kUpperOpen);
      paintLowerLid(p, kLower, true);
      paintLashLine(p, kUpperOpen, false, 5.5);
      break;
    case EyeState::HalfClosed:
      paintShadow(p, kUpperOpen);
      paintEyeball(p, kUpperOpen);
      paintLid(p, kUpperHalf);
      paintLowerLid(p, kLower, true);
      paintLashLine(p, kUpperHalf, false, 4.0);
      break;
    case EyeState::Closed:
    case EyeState::SmallTear:
    case EyeState::LargeTear:
      paintCrease(p);
      paintLowerLid(p, kLower + 5.5, false);
      paintLashLine(p, kUpperClosed, true, 3.4);
      if (state == EyeState::SmallTear) paintTear(p, QPointF(16.0, 34.5), 1.9);
      if (state == EyeState::LargeTear) paintTear(p, QPointF(15.0, 38.5), 2.9);
      break;
  }
  return image;
}

namespace {

int tableIndex(QRgb colour) {
  const auto& table = sharedPalette();
  const auto it = std::find(table.begin(), table.end(), colour | 0xFF000000u);
  return static_cast<int>(it - table.begin());
}

// Lays a 2-pixel bevel: `light` on the top and left bands, `dark` / `darkOuter` on the bottom and
// right ones (inner and outermost pixel). Where the bands meet at the top-right and bottom-left
// corners, the diagonal splits them.
void applyBevel(IndexedImage& tile, int light, int lightOuter, int dark, int darkOuter) {
  const int n = tile.width;
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < n; ++x) {
      const int fromLeft = x, fromTop = y, fromRight = n - 1 - x, fromBottom = tile.height - 1 - y;
      const int nearLight = std::min(fromLeft, fromTop);
      const int nearDark = std::min(fromRight, fromBottom);
      if (nearLight >= kBevel && nearDark >= kBevel) continue;
      // In the corners shared by both bands, the band whose edge is nearer wins; the top-right and
      // bottom-left corners are split on the diagonal.
      const bool lightWins =
          nearLight < nearDark || (nearLight == nearDark && fromLeft + fromTop < fromRight + fromBottom);
      if (lightWins)
        tile.at(x, y) = static_cast<std::uint8_t>(nearLight == 0 ? lightOuter : light);
      else
        tile.at(x, y) = static_cast<std::uint8_t>(nearDark == 0 ? darkOuter : dark);
    }
}

}  // namespace

void applyRaisedBevel(IndexedImage& tile) {
  applyBevel(tile, kWhite, kWhite, tableIndex(0x666666), tableIndex(0x555555));
}

void applySunkenBevel(IndexedImage& tile) {
  const int grey = tableIndex(0x555555);
  applyBevel(tile, grey, grey, kWhite, kWhite);
}

}  // namespace imageset
