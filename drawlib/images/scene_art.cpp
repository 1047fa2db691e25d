/*
 * Paints the scene and the dialog picture in RGB with QPainter, then maps them onto the shared
 * 256-colour table. The night sky is built first and used twice: whole for the dialog, and for the
 * scene. For the scene, visibleSky masks it down to the upper strip and the board, and paintGrid
 * tints the cell outlines from the unmasked sky. The frame and the stage buttons are then painted
 * on top. After dithering, blackOut rewrites the listed plain-black areas as index kBlack.
 */
#include "scene_art.h"

#include "dither.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace imageset {
namespace {

struct Glow {
  QPointF centre;
  double radius;
  QColor colour;
};

constexpr double kBoardLeft = drawlib::kBoardLeft, kBoardTop = drawlib::kBoardTop;
constexpr double kBoardSize = drawlib::kBoardExtent, kCell = drawlib::kCellSize;
constexpr double kFrameWidth = drawlib::kFrameWidth;

// Alpha falls off steeply: 0.85 at the centre, 0.25 at 40% of the radius and zero at the edge.
// Under nightSky's additive composition, each point adds the colour scaled by its alpha, so
// overlapping glows sum.
void paintGlow(QPainter& p, const Glow& glow) {
  QRadialGradient g(glow.centre, glow.radius);
  auto stop = [&](double at, double strength) {
    QColor c = glow.colour;
    c.setAlphaF(static_cast<float>(strength));
    g.setColorAt(at, c);
  };
  stop(0.0, 0.85);
  stop(0.15, 0.6);
  stop(0.4, 0.25);
  stop(0.7, 0.07);
  stop(1.0, 0.0);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(glow.centre, glow.radius, glow.radius);
}

// A tiny fixed generator for the specks: the same sky on every run.
struct SpeckSource {
  // Changing the seed, or the number or order of next() calls in paintSpecks, moves every later
  // speck.
  std::uint32_t state = 0x2545F491u;
  double next() {
    // One linear congruential step modulo 2^32 through unsigned wrap-around. The top 24 bits
    // divided by 2^24 give a value in [0, 1).
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  }
};

void paintSpecks(QPainter& p) {
  SpeckSource random;
  const QColor tints[] = {QColor(0x99, 0x99, 0xCC), QColor(0xCC, 0xCC, 0x99), QColor(0x99, 0xCC, 0xCC),
                          QColor(0xCC, 0x99, 0xCC)};
  for (int i = 0; i < 26; ++i) {
    // Each speck takes four draws in this order: x, y, radius, opacity. x and y stay at least 4
    // pixels inside the scene's edges. The radius runs from 0.55 to 1.05, and opacity from 0.45 to
    // 0.85.
    const QPointF at(4 + random.next() * (kSceneWidth - 8), 4 + random.next() * (kSceneHeight - 8));
    const double radius = 0.55 + random.next() * 0.5;
    // The tints cycle by index, apart from the random draws.
    QColor c = tints[i % 4];
    c.setAlphaF(static_cast<float>(0.45 + random.next() * 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, radius, radius);
  }
}

QRectF boardRect() { return QRectF(kBoardLeft, kBoardTop, kBoardSize, kBoardSize); }

// Every cell has a 1-pixel white outline on its own outermost pixels; where a glow lies under the
// line it takes a little of the glow's hue.
void paintGrid(QImage& image, const QImage& sky) {
  // x and y are board coordinates, and cx and cy are the position within a kCell-square cell.
  for (int y = 0; y < static_cast<int>(kBoardSize); ++y)
    for (int x = 0; x < static_cast<int>(kBoardSize); ++x) {
      const int cx = x % static_cast<int>(kCell), cy = y % static_cast<int>(kCell);
      const bool outline = cx == 0 || cx == kCell - 1 || cy == 0 || cy == kCell - 1;
      if (!outline) continue;
      const int sx = static_cast<int>(kBoardLeft) + x, sy = static_cast<int>(kBoardTop) + y;
      // The tint is read from the full sky, not from the masked image being written.
      const QRgb under = sky.pixel(sx, sy);
      // top is the brightest channel, held at least 1 so the division below never divides by zero.
      const int top = std::max({qRed(under), qGreen(under), qBlue(under), 1});
      // The line leans towards the sky's hue in proportion to the sky's brightness, by up to 45%.
      // Example: under (0x44, 0x77, 0xFF), top is 255 and amount 0.45. Red becomes 255 + (68 −
      // 255) × 0.45 ≈ 171, green ≈ 194 and blue stays 255. Over black sky the amount is near zero,
      // so the line is pure white.
      const double amount = 0.45 * top / 255.0;
      auto tint = [&](int channel) {
        const double hue = 255.0 * channel / top;
        return static_cast<int>(std::lround(255.0 + (hue - 255.0) * amount));
      };
      image.setPixel(sx, sy, qRgb(tint(qRed(under)), tint(qGreen(under)), tint(qBlue(under))));
    }
}

// One side of the frame band as a trapezoid, mitred at the corners.
QPainterPath frameSide(int side) {
  // Sides count clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. Side a joins corner a to
  // corner a + 1. The inner corners sit kFrameWidth in on both axes, so neighbouring trapezoids
  // meet on the diagonals.
  const QRectF outer = boardRect().adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth);
  const QRectF inner = boardRect();
  const QPointF o[4] = {outer.topLeft(), outer.topRight(), outer.bottomRight(), outer.bottomLeft()};
  const QPointF i[4] = {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()};
  const int a = side, b = (side + 1) % 4;
  QPainterPath path(o[a]);
  path.lineTo(o[b]);
  path.lineTo(i[b]);
  path.lineTo(i[a]);
  path.closeSubpath();
  return path;
}

// A four-pointed sparkle.
void paintSparkle(QPainter& p, QPointF at, double size, const QColor& colour) {
  QPainterPath star;
  // The four quadratic curves run tip to tip. Their control points lie only 0.084 × size from the
  // centre, which pinches the sides into a narrow waist.
  const double w = size * 0.28;
  star.moveTo(at.x(), at.y() - size);
  star.quadTo(at.x() + w * 0.3, at.y() - w * 0.3, at.x() + size, at.y());
  star.quadTo(at.x() + w * 0.3, at.y() + w * 0.3, at.x(), at.y() + size);
  star.quadTo(at.x() - w * 0.3, at.y() + w * 0.3, at.x() - size, at.y());
  star.quadTo(at.x() - w * 0.3, at.y() - w * 0.3, at.x(), at.y() - size);
  p.fillPath(star, colour);
}

void paintFrame(QPainter& p) {
  const QRectF outer = boardRect().adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth);
  for (int side = 0; side < 4; ++side) {
    const QPainterPath band = frameSide(side);
    // Sides 0 and 2 run horizontally. Each gradient vector uses one axis only, so the colour
    // depends only on the position along the side.
    const bool horizontal = side % 2 == 0;
    // The magenta fades from the corners towards the middle of each side.
    const QPointF from = horizontal ? QPointF(outer.left(), 0) : QPointF(0, outer.top());
    const QPointF to = horizontal ? QPointF(outer.right(), 0) : QPointF(0, outer.bottom());
    QLinearGradient along(from, to);
    along.setColorAt(0.0, QColor(0xFF, 0x33, 0xCC));
    along.setColorAt(0.12, QColor(0xDD, 0x22, 0xAA));
    along.setColorAt(0.32, QColor(0x66, 0x11, 0x66));
    along.setColorAt(0.5, QColor(0x44, 0x11, 0x55));
    along.setColorAt(0.68, QColor(0x66, 0x11, 0x66));
    along.setColorAt(0.88, QColor(0xDD, 0x22, 0xAA));
    along.setColorAt(1.0, QColor(0xFF, 0x33, 0xCC));
    p.fillPath(band, along);
    // Across the band: light in the middle, shaded towards both edges.
    const double mid = kFrameWidth / 2;
    // For every side, a lies on the outer edge and b on the inner edge. The band is shaded with
    // 150 alpha of black outside, a faint pink highlight near its middle, and a darker 190 alpha
    // at the board side.
    QPointF a, b;
    switch (side) {
      case 0:
        a = QPointF(0, outer.top());
        b = QPointF(0, outer.top() + kFrameWidth);
        break;
      case 1:
        a = QPointF(outer.right(), 0);
        b = QPointF(outer.right() - kFrameWidth, 0);
        break;
      case 2:
        a = QPointF(0, outer.bottom());
        b = QPointF(0, outer.bottom() - kFrameWidth);
        break;
      default:
        a = QPointF(outer.left(), 0);
        b = QPointF(outer.left() + kFrameWidth, 0);
        break;
    }
    QLinearGradient across(a, b);
    across.setColorAt(0.0, QColor(0, 0, 0, 150));
    across.setColorAt(0.45, QColor(0xFF, 0xCC, 0xFF, 60));
    across.setColorAt(1.0, QColor(0, 0, 0, 190));
    p.fillPath(band, across);
    // The pattern in the middle of the side.
    p.save();
    // The clip keeps the pattern inside this side's trapezoid. save and restore drop the clip
    // before the next side.
    p.setClipPath(band);
    const double length = horizontal ? outer.width() : outer.height();
    const int count = 9;
    const double step = 10.0;
    // The nine marks are 10 pixels apart and centred on the side. start = length / 2 − 40, so
    // together they span 80 pixels.
    const double start = length / 2 - step * (count - 1) / 2;
    for (int k = 0; k < count; ++k) {
      const double along_ = start + k * step;
      const QPointF centre =
          horizontal ? QPointF(outer.left() + along_, (side == 0 ? outer.top() + mid : outer.bottom() - mid))
                     : QPointF((side == 1 ? outer.right() - mid : outer.left() + mid), outer.top() + along_);
      // fade is 1 at the middle mark (k = 4) and drops by 0.2 per step, to 0.2 at k = 0 and 8.
      // Even k draws a sparkle: the middle one is 4.8 in size and the end ones 3.52. Odd k draws a
      // pink dot of fixed size.
      const double fade = 1.0 - std::abs(k - (count - 1) / 2.0) / ((count + 1) / 2.0);
      if (k % 2 == 0) {
        paintSparkle(p, centre, 3.2 + 1.6 * fade, QColor(0xFF, 0xFF, 0xDD));
        paintSparkle(p, centre, 1.6 + 0.8 * fade, QColor(0xFF, 0xEE, 0x44));
      } else {
        QRadialGradient dot(centre, 2.6);
        dot.setColorAt(0.0, QColor(0xFF, 0xCC, 0xEE));
        dot.setColorAt(0.6, QColor(0xFF, 0x77, 0xCC));
        dot.setColorAt(1.0, QColor(0xFF, 0x77, 0xCC, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(centre, 2.6, 2.6);
      }
    }
    p.restore();
  }
  // Jewels on the four corners.
  const QPointF corners[4] = {outer.topLeft() + QPointF(7.5, 7.5), outer.topRight() + QPointF(-7.5, 7.5),
                              outer.bottomRight() + QPointF(-7.5, -7.5), outer.bottomLeft() + QPointF(7.5, -7.5)};
  // Each jewel is a diamond reaching 5.5 from its centre, which sits 7.5 in from the outer corner
  // on both axes. It is lit from just up and left of centre.
  for (const QPointF& c : corners) {
    QPainterPath diamond(c + QPointF(0, -5.5));
    diamond.lineTo(c + QPointF(5.5, 0));
    diamond.lineTo(c + QPointF(0, 5.5));
    diamond.lineTo(c + QPointF(-5.5, 0));
    diamond.closeSubpath();
    QRadialGradient gem(c + QPointF(-1.5, -1.5), 6);
    gem.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    gem.setColorAt(0.5, QColor(0xFF, 0x99, 0xEE));
    gem.setColorAt(1.0, QColor(0x99, 0x00, 0x88));
    p.fillPath(diamond, gem);
  }
  // The outline: light grey on the outer edge, dark on the inner edge next to the board.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(0xC0, 0xC0, 0xC0));
  // With antialiasing off, a 1-pixel drawRect covers one pixel more than its rectangle on the
  // right and bottom. Shrinking by one puts the grey line on the outer rectangle's own edge
  // pixels. The dark rectangle, grown by one at the top and left, lands on the pixels just outside
  // the board on all four sides.
  p.drawRect(outer.toRect().adjusted(0, 0, -1, -1));
  p.setPen(QColor(0x33, 0x00, 0x33));
  p.drawRect(boardRect().toRect().adjusted(-1, -1, 0, 0));
  // Antialiasing is restored because paintButtons goes on drawing with the same painter.
  p.setRenderHint(QPainter::Antialiasing, true);
}

// A triangle pointing left or right whose bounding box is centred on `centre`.
QPainterPath triangle(QPointF centre, double width, double height, bool left) {
  // The tip is at centre ± width / 2, and the upright base of length height is on the opposite
  // side.
  const double dx = left ? -width / 2 : width / 2;
  QPainterPath path(QPointF(centre.x() + dx, centre.y()));
  path.lineTo(centre.x() - dx, centre.y() - height / 2);
  path.lineTo(centre.x() - dx, centre.y() + height / 2);
  path.closeSubpath();
  return path;
}

// The mark of a stage button: one triangle for a step of one stage, two for ten, pointing back or
// forward.
void paintGlyph(QPainter& p, QPointF centre, drawlib::StageButton button) {
  using drawlib::StageButton;
  const bool left = button == StageButton::BackOne || button == StageButton::BackTen;
  const bool twin = button == StageButton::BackTen || button == StageButton::ForwardTen;
  QPainterPath shape;
  if (twin) {
    constexpr double w = 11.0, gap = 9.0;
    // Two 11-wide triangles 9 apart overlap by 2 pixels and span 20 in all. Uniting them gives one
    // outline, so the stroke draws no line inside the overlap.
    shape =
        triangle(centre - QPointF(gap / 2, 0), w, 17, left).united(triangle(centre + QPointF(gap / 2, 0), w, 17, left));
  } else {
    shape = triangle(centre, 14, 19, left);
  }
  QLinearGradient green(QPointF(0, centre.y() - 9), QPointF(0, centre.y() + 9));
  green.setColorAt(0.0, QColor(0xCC, 0xFF, 0x99));
  green.setColorAt(0.45, QColor(0x33, 0xDD, 0x33));
  green.setColorAt(1.0, QColor(0x11, 0x88, 0x11));
  p.fillPath(shape, green);
  p.strokePath(shape, QPen(QColor(0x00, 0x55, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void paintButton(QPainter& p, const QRectF& disc, QPointF glyphCentre, drawlib::StageButton button) {
  // The focal point, 35% across and 30% down the disc, puts the highlight up and to the left of
  // centre.
  QRadialGradient body(disc.center(), disc.width() / 2,
                       disc.topLeft() + QPointF(disc.width() * 0.35, disc.height() * 0.3));
  body.setColorAt(0.0, QColor(0xF4, 0xF4, 0xF4));
  body.setColorAt(0.5, QColor(0xC4, 0xC4, 0xC4));
  body.setColorAt(0.85, QColor(0x90, 0x90, 0x94));
  body.setColorAt(1.0, QColor(0x70, 0x70, 0x74));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(disc);
  // The rim lies inside the disc so that the button covers exactly its rectangle.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x77, 0x77, 0x7A), 1.4));
  // A 1.4 pen straddles its path, so an inset of 0.7 keeps the rim's outer edge on the disc's
  // edge.
  p.drawEllipse(disc.adjusted(0.7, 0.7, -0.7, -0.7));
  // A pressed-in ring around the glyph.
  const QRectF well = disc.adjusted(6, 6, -6, -6);
  // The ring runs dark at the top-left to white at the bottom-right, which reads as pressed in.
  QLinearGradient ring(well.topLeft(), well.bottomRight());
  ring.setColorAt(0.0, QColor(0x66, 0x66, 0x6A));
  ring.setColorAt(1.0, QColor(0xFF, 0xFF, 0xFF));
  p.setPen(QPen(QBrush(ring), 1.3));
  p.drawEllipse(well);
  paintGlyph(p, glyphCentre, button);
}

void paintButtons(QPainter& p) {
  for (const drawlib::StageButtonPlace& place : drawlib::kStageButtons) {
    // The place's right and bottom are inclusive pixels, and adding 1 turns them into the
    // rectangle's far edges. Example: left 10 and right 41 give a disc 32 wide.
    const QRectF disc(QPointF(place.left, place.top), QPointF(place.right + 1, place.bottom + 1));
    // The glyph sits midway between the disc's centre and the centre of the pixel that the click
    // test takes, within half a pixel of both.
    const QPointF clickPixelCentre = QPointF(place.x, place.y) + QPointF(0.5, 0.5);
    paintButton(p, disc, (disc.center() + clickPixelCentre) / 2, place.button);
  }
}

void blackOut(IndexedImage& image) {
  // QRect's right() and bottom() are its last pixels, so each area is passed as inclusive bounds.
  for (const QRect& r : kBlackAreas) image.fillRect(r.left(), r.top(), r.right(), r.bottom(), kBlack);
}

}  // namespace

QImage nightSky() {
  QImage sky(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
  sky.fill(Qt::black);
  QPainter p(&sky);
  p.setRenderHint(QPainter::Antialiasing);
  // Plus adds each glow and speck onto what is already there, so overlaps brighten instead of
  // covering each other, and channels clamp at 255.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  paintGlow(p, {QPointF(61, 129), 64, QColor(0xBB, 0xFF, 0x44)});
  paintGlow(p, {QPointF(274, 63), 64, QColor(0x44, 0x77, 0xFF)});
  paintGlow(p, {QPointF(267, 345), 56, QColor(0x33, 0xEE, 0xEE)});
  paintSpecks(p);
  return sky;
}

namespace {

// The sky shows in the strip above the top lane, fading out just before the lane, and inside
// the board; everything else outside the frame is black.
QImage visibleSky(const QImage& sky) {
  QImage scene(sky.size(), QImage::Format_RGB32);
  scene.fill(Qt::black);
  constexpr int kFadeFrom = 54, kLane = drawlib::kTopLaneY;
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x) {
      double visible = 0;
      // The sky fades linearly from row kFadeFrom to the lane. It is 1 at row 54, then drops by 1
      // / (kLane − 54) each row, and the last row before the lane keeps 1 / (kLane − 54).
      if (y >= kFadeFrom && y < kLane)
        visible = static_cast<double>(kLane - y) / (kLane - kFadeFrom);
      else if (y < kFadeFrom || boardRect().contains(QPointF(x + 0.5, y + 0.5)))
        visible = 1;
      const QRgb c = sky.pixel(x, y);
      auto scale = [&](int v) { return static_cast<int>(std::lround(v * visible)); };
      scene.setPixel(x, y, qRgb(scale(qRed(c)), scale(qGreen(c)), scale(qBlue(c))));
    }
  return scene;
}

}  // namespace

IndexedImage backgroundScene() {
  // The unmasked sky is kept so paintGrid can tint the lines from it.
  const QImage sky = nightSky();
  QImage scene = visibleSky(sky);
  // The grid must come after visibleSky, which would otherwise overwrite it, and before the frame
  // and buttons drawn over it.
  paintGrid(scene, sky);
  {
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    paintFrame(p);
    paintButtons(p);
  }
  IndexedImage indexed = ditherToTable(scene, sharedPalette());
  // Blacking out after dithering sets these areas to exactly index kBlack, whatever dither noise
  // the painting left there.
  blackOut(indexed);
  return indexed;
}

// The dialog gets the whole sky, with no masking, grid, frame or buttons.
IndexedImage dialogPicture() { return ditherToTable(nightSky(), sharedPalette()); }

}  // namespace imageset
