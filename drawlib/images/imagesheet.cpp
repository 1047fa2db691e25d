// Development tool: shows the image set as the library carries it. Writes, into the given
// folder, a contact sheet of every bitmap enlarged three times and a sample scene composed
// through the library's exports on a device context, the way the game composes its frames.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <vector>

#include "drawlib/bound_exports.h"
#include "drawlib/image_ids.h"
#include "drawlib/scene_geometry.h"
#include "win32/gdi.h"
#include "win32/module.h"

namespace {

using namespace drawlib;

using Library = drawlib::BoundExports;

// A device context and the picture of its pixels.
struct Surface {
  // Created by GdiCreateSurfaceDC and deleted with the Surface, so copying is forbidden.
  HDC dc;
  explicit Surface(int width, int height) : dc(GdiCreateSurfaceDC(width, height)) {}
  ~Surface() { DeleteDC(dc); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  QImage picture() const {
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = GdiSurfacePixels(dc, &width, &height, &stride);
    // The QImage built over raw pixels does not own them, so it is copied; the copy lives on after
    // the device context is deleted.
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, stride, QImage::Format_RGB32).copy();
  }
};

// Reads the width and height from the bitmap resource's header. An id with no resource gives an
// empty size.
QSize bitmapSize(const Library& lib, int id) {
  const HRSRC found = FindResourceA(lib.module, MAKEINTRESOURCEA(id), RT_BITMAP);
  if (found == nullptr) return {};
  const HGLOBAL data = LoadResource(lib.module, found);
  BITMAPINFOHEADER header;
  std::memcpy(&header, LockResource(data), sizeof header);
  FreeResource(data);
  return {header.biWidth, header.biHeight};
}

// Each bitmap is drawn alone at its own size onto a fresh surface, between startDraw and endDraw,
// with a plain copy.
QImage drawn(const Library& lib, int id) {
  const QSize size = bitmapSize(lib, id);
  Surface surface(size.width(), size.height());
  lib.startDraw(surface.dc);
  lib.draw(surface.dc, 0, 0, id, kRopCopy);
  lib.endDraw(surface.dc);
  return surface.picture();
}

// With kColumns 5, the row count rounds up: 12 tiles would give (12 + 4) / 5 = 3 rows. The sheet
// is as tall as the taller of the labelled tile grid and the enlarged scene. The scene sits to the
// right of the grid.
QImage contactSheet(const Library& lib) {
  // Every bitmap but the background, which stands beside them.
  std::vector<int> tiles(kAllImages.begin(), kAllImages.end());
  std::erase(tiles, kBackground);
  constexpr int kScale = 3, kCell = kCellSize * kScale + 16, kColumns = 5, kLabel = 18;
  const int tileRows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
  const int sceneWidth = kSceneWidth * kScale;
  QImage sheet(kColumns * kCell + 16 + sceneWidth + 16,
               std::max(tileRows * (kCell + kLabel), kSceneHeight * kScale + 32), QImage::Format_RGB32);
  sheet.fill(QColor(0x30, 0x30, 0x40));
  QPainter p(&sheet);
  p.setPen(QColor(0xDD, 0xDD, 0xDD));
  p.setFont(QFont("IPAPGothic", 11));
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const QPoint at(8 + column * kCell, 8 + row * (kCell + kLabel));
    const QImage image = drawn(lib, tiles[i]);
    p.drawText(at + QPoint(0, 12), QString::number(tiles[i]));
    // QImage::scaled defaults to fast transformation, so each source pixel becomes a sharp 3 by 3
    // block.
    p.drawImage(at + QPoint(0, kLabel), image.scaled(image.size() * kScale));
  }
  const QImage scene = drawn(lib, kBackground);
  p.drawText(QPoint(kColumns * kCell + 16, 20), QString::number(kBackground));
  p.drawImage(QPoint(kColumns * kCell + 16, 8 + kLabel), scene.scaled(scene.size() * kScale));
  return sheet;
}

// A frame in the middle of play: some goal cells covered, one piece weeping on its goal, column 2
// sliding up (second step) with its top piece wrapped round to the bottom edge, and the selector
// below column 2.
QImage sampleScene(const Library& lib) {
  Surface surface(kSceneWidth, kSceneHeight);
  const HDC dc = surface.dc;
  const bool goal[5][5] = {{0, 1, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}, {0, 1, 1, 1, 0}, {0, 1, 0, 0, 0}};
  const bool piece[5][5] = {{1, 1, 0, 0, 0}, {0, 1, 1, 0, 1}, {0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}, {0, 1, 0, 0, 0}};
  constexpr int kSlideColumn = 2, kOffset = -24;

  // Draw order matters: background first, then goal marks, then pieces over them, then the
  // selector on top.
  lib.startDraw(dc);
  lib.draw(dc, 0, 0, kBackground, kRopCopy);
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      if (goal[r - 1][c - 1]) lib.draw(dc, CellLeft(c), CellTop(r), kGoalMark, kRopCopy);
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) {
      if (!piece[r - 1][c - 1]) continue;
      const int x = CellLeft(c), y = CellTop(r) + (c == kSlideColumn ? kOffset : 0);
      // A piece raised above the board's top edge is split. The rows still on the board use the
      // second part-piece image, and the d rows pushed off reappear as a strip of the open-eye
      // piece at the bottom edge. If y lies 24 above kBoardTop, then d is 24.
      if (y < kBoardTop) {
        const int d = kBoardTop - y;
        lib.draw(dc, x, kBoardTop, kPartPiecesLeavingTop + 1, kRopCopy);  // the second step's
        lib.draw3(dc, x, kBoardBottom - d, 48, d, 0, kCellSize - d, kCellSize, d, kOpenEye, kRopCopy);
      } else {
        const bool weeping = r == 3 && c == 3;
        lib.draw(dc, x, y, weeping ? kSmallTear : kOpenEye, kRopCopy);
      }
    }
  // The mask is black inside the arrow and white outside, so AND blacks out only the arrow's area.
  // The sprite is black outside, so XOR leaves the background there and paints the arrow's colours
  // into the blacked-out area.
  lib.draw(dc, CellLeft(kSlideColumn), kBottomLaneY, MaskOf(kArrowUp), kRopAnd);
  lib.draw(dc, CellLeft(kSlideColumn), kBottomLaneY, kArrowUp, kRopXor);
  lib.endDraw(dc);

  // Text goes on with QPainter after endDraw. Each line is centred by half its advance, and its
  // given y is its top, since the ascent is added.
  QImage frame = surface.picture();
  QPainter p(&frame);
  QFont font("IPAPGothic");
  font.setPixelSize(21);
  p.setFont(font);
  p.setPen(QColor(85, 85, 85));
  const QFontMetrics metrics(font);
  for (const auto& [text, y] : {std::pair{QStringLiteral("STAGE"), 7}, std::pair{QStringLiteral("07"), 28}})
    p.drawText(QPoint(kSceneWidth / 2 - metrics.horizontalAdvance(text) / 2, y + metrics.ascent()), text);
  return frame;
}

}  // namespace

// Exits 2 on wrong usage, and 1 when the library cannot be bound or a file cannot be written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagesheet <output folder>\n");
    return 2;
  }
  // A platform is set only when none is given, so the tool can run without a display; it must be
  // set before the application is created.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const Library lib;
  if (!lib.complete()) {
    std::fprintf(stderr, "imagesheet: cannot load ringshift.dll and bind its operations\n");
    return 1;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Opened once before any drawing and closed after both pictures exist, so every draw happens
  // between the two.
  lib.open();
  const QImage sheet = contactSheet(lib);
  const QImage scene = sampleScene(lib);
  lib.close();
  // The saves stop at the first failure; later files are not attempted.
  const bool saved = sheet.save(folder + "/contact_sheet.png") && scene.save(folder + "/sample_scene.png") &&
                     scene.scaled(scene.size() * 2).save(folder + "/sample_scene_2x.png");
  if (!saved) std::fprintf(stderr, "imagesheet: cannot write into %s\n", argv[1]);
  return saved ? 0 : 1;
}
