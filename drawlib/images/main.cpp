// Writes the image set into a folder: the drawing library's bitmaps and the game program's
// pictures, each set with a resource manifest, and the desktop's icons in the layout of an icon
// theme (icons/hicolor/<size>x<size>/apps/<program>.png). Every run writes the same bytes.
#include "icon_art.h"
#include "image_set.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

// Truncating keeps runs byte-identical: without it, a shorter new file would keep the tail of an
// older one. A short write counts as a failure, just like a failed open, and the message names the
// path.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "ringshift-imagegen: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Each bitmap goes to bitmaps/<id>.dib and adds one manifest line holding that relative path. The
// manifest is written last, only after every bitmap has been written.
bool writeLibrarySet(const QDir& out) {
  QByteArray manifest = "# The drawing library's bitmaps: type 2 (bitmap), id, language Japanese, file.\n";
  for (const imageset::Bitmap& bitmap : imageset::libraryBitmaps()) {
    const QString name = QStringLiteral("bitmaps/%1.dib").arg(bitmap.id);
    if (!writeFile(out.filePath(name), imageset::libraryDib(bitmap))) return false;
    manifest += QStringLiteral("2 %1 0x0411 %2\n").arg(bitmap.id).arg(name).toUtf8();
  }
  return writeFile(out.filePath("drawlib.manifest"), manifest);
}

bool writeGameSet(const QDir& out) {
  const QByteArray manifest =
      "# The game program's pictures, as bitmaps (type 2), language Japanese.\n"
      "# 1: the window icon, a magenta eye on grey, 32 x 32, 16 colours.\n"
      "2 1 0x0411 game/icon.dib\n"
      "# 101: the stage-clear dialog's night sky, 352 x 418, the drawing library's 256 colours.\n"
      "2 101 0x0411 game/dialog.dib\n";
  // The && chain stops at the first failed write, so the manifest comes only after both pictures.
  return writeFile(out.filePath("game/dialog.dib"), imageset::dialogPictureDib()) &&
         writeFile(out.filePath("game/icon.dib"), imageset::iconDib()) &&
         writeFile(out.filePath("game.manifest"), manifest);
}

bool writeDesktopIcons(const QDir& out) {
  for (const int size : imageset::kDesktopIconSizes) {
    const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
    // mkpath makes the whole nested folder chain for each size, because writeFile creates no
    // folders itself.
    if (!out.mkpath(folder)) return false;
    for (const auto& [subject, name] : imageset::kDesktopIconNames)
      if (!writeFile(out.filePath(folder + "/" + name + ".png"), imageset::desktopIconPng(size, subject))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks wrong usage, apart from 1, which any failed folder or write returns.
  if (argc != 2) {
    std::fprintf(stderr, "usage: ringshift-imagegen <output folder>\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // writeFile creates no folders, so both flat set folders must exist before any set is written.
  // The icon folders are made per size later.
  if (!out.mkpath("bitmaps") || !out.mkpath("game")) {
    std::fprintf(stderr, "ringshift-imagegen: cannot create %s\n", argv[1]);
    return 1;
  }
  // The sets are written in this order, and a failed one stops the ones after it.
  return writeLibrarySet(out) && writeGameSet(out) && writeDesktopIcons(out) ? 0 : 1;
}
