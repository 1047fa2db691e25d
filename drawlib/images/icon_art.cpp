#include "icon_art.h"

#include "dither.h"
#include "palette.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace imageset {
namespace {

QPainterPath upperLid() {
  QPainterPath path(QPointF(3.5, 17.5));
  path.cubicTo(QPointF(9, 5.5), QPointF(23, 5.5), QPointF(28.5, 17.5));
  return path;
}

QImage iconPicture() {
  QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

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
  p.setPen(Qt::NoPen);
  p.setBrush(iris);
  p.drawEllipse(QPointF(16, 17), 6.2, 6.2);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(16, 17), 2.6, 2.6);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(13.8, 14.6), 1.5, 1.5);
  p.restore();

  p.strokePath(eye, QPen(QColor(0x80, 0x00, 0x80), 1.2));
  p.strokePath(upperLid(), QPen(QColor(0xFF, 0x00, 0xFF), 2.2, Qt::SolidLine, Qt::RoundCap));
  constexpr std::array<double, 5> kRoots = {0.2, 0.35, 0.5, 0.65, 0.8};
  const QPainterPath lid = upperLid();
  p.setPen(QPen(QColor(0x80, 0x00, 0x80), 1.3, Qt::SolidLine, Qt::RoundCap));
  for (double t : kRoots) {
    const QPointF at = lid.pointAtPercent(t);
    const double angle = lid.angleAtPercent(t) * M_PI / 180.0;
    QPointF dir(-std::sin(angle) + (t - 0.5) * 1.4, -std::cos(angle));
    dir /= std::hypot(dir.x(), dir.y());
    p.drawLine(at, at + dir * 4.5);
  }
  return image;
}

}  // namespace

IndexedImage programIcon() {
  DitherOptions options;
  options.spread = 40;
  return ditherToTable(iconPicture(), iconPalette(), options);
}

}  // namespace imageset
