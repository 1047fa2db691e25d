// The whole image set, as the packed bitmaps that become resources.
#pragma once

#include "icon_art.h"
#include "indexed_image.h"

#include <QByteArray>

#include <vector>

namespace imageset {

struct Bitmap {
  int id;
  IndexedImage image;
};

// The drawing library's bitmaps, drawlib::kAllImages, in id order.
std::vector<Bitmap> libraryBitmaps();

// The packed bitmap of one image of the library's set, with the shared colour table.
QByteArray libraryDib(const Bitmap& bitmap);

// The game program's pictures: the stage-clear dialog's night sky (shared colour table) and the
// window icon (16 colours).
QByteArray dialogPictureDib();
QByteArray iconDib();

// The desktop's icon of `size` pixels square, as a PNG file.
QByteArray desktopIconPng(int size, IconSubject subject);

}  // namespace imageset
