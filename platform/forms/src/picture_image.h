// The persistent image of a picture box: the surface that drawing through its device context and
// the box's own text output land on, and what of it the screen shows.
#pragma once

#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <string>

#include "forms/basics.h"
#include "win32/gdi.h"

class QPainter;

namespace forms::detail {

class PictureImage {
 public:
  virtual ~PictureImage() = default;

  // The device context over the image; the image owns it.
  virtual HDC Dc() const = 0;
  virtual QSize Size() const = 0;
  // Clears the whole image to a colour.
  virtual void Fill(Color colour) = 0;
  // Draws with Qt's painter, in image pixels; nothing that `draw` paints outside `area` counts.
  // `what` says all that the drawing depends on besides the pixels under it, so that an image may
  // put back what the same drawing over the same pixels gave before instead of drawing again.
  virtual void Draw(const QRect& area, const std::string& what, const std::function<void(QPainter&)>& draw) = 0;
  // The part of the image that may differ from what the screen shows; from now on the screen is
  // taken to show the image as it is.
  virtual QRegion TakeChanges() = 0;
  // What the screen is taken to show (Format_RGB32), one pixel to each of the image's; valid until
  // the image next changes.
  virtual QImage Shown() const = 0;
  // The image as it is now (Format_RGB32).
  virtual QImage Snapshot() = 0;
  // An image of the same kind and another size, cleared to `colour` and keeping this one's pixels
  // where both overlap.
  virtual std::unique_ptr<PictureImage> Resized(QSize size, Color colour) = 0;
};

// A true-colour image: 32-bit pixels that the screen shows as they are; every change is taken to
// touch the whole image.
std::unique_ptr<PictureImage> NewTrueColourImage(QSize size, Color colour);

// A 256-colour palette device whose indices become colours only where they reach the screen, with
// the box's text kept in true colour over it; only what differs from the screen counts as changed.
std::unique_ptr<PictureImage> NewPaletteImage(QSize size, Color colour);

}  // namespace forms::detail
