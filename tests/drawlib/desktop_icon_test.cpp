// The desktop's icons, which the image generator draws anew at each size of the icon theme.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "icon_art.h"

namespace {

bool IsMagenta(const QColor& colour) { return colour.red() > 2 * colour.green() && colour.blue() > 2 * colour.green(); }

// Both programs' icons lie on a tile that reaches the edges between its clear corners.
void ExpectTile(const QImage& icon, int size) {
  ASSERT_EQ(icon.size(), QSize(size, size));
  for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
    EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << ", " << corner.y();
  for (const QPoint edge : {QPoint(size / 2, 0), QPoint(0, size / 2), QPoint(size / 2, size - 1)})
    EXPECT_GT(qAlpha(icon.pixel(edge)), 240) << edge.x() << ", " << edge.y();
}

TEST(DesktopIcons, EachSizeShowsTheEyeOnATileWithClearCorners) {
  for (const int size : imageset::kDesktopIconSizes) {
    SCOPED_TRACE(size);
    const QImage icon = imageset::desktopIcon(size, imageset::IconSubject::kGame);
    ExpectTile(icon, size);
    // The pupil, a little below the middle, is dark; the eye round it is magenta.
    EXPECT_LT(icon.pixelColor(size / 2, size * 17 / 32).value(), 64);
    EXPECT_TRUE(IsMagenta(icon.pixelColor(size / 2 + size * 3 / 32, size * 17 / 32)));
  }
}

TEST(DesktopIcons, TheDesignersIconShowsAPatternOfGoalCellsOnATile) {
  for (const int size : imageset::kDesktopIconSizes) {
    SCOPED_TRACE(size);
    const QImage icon = imageset::desktopIcon(size, imageset::IconSubject::kDesigner);
    ExpectTile(icon, size);
    // A cross of goal cells round an empty middle: magenta in every quarter of the icon, and none
    // at the middle of the magenta's bounds.
    QRect bounds;
    int quarters[2][2] = {};
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (IsMagenta(icon.pixelColor(x, y))) {
          bounds |= QRect(x, y, 1, 1);
          ++quarters[2 * y / size][2 * x / size];
        }
    for (const auto& row : quarters)
      for (const int count : row) EXPECT_GT(count, 0);
    EXPECT_FALSE(IsMagenta(icon.pixelColor(bounds.center())));
    EXPECT_GT(bounds.width(), size / 2);
  }
}

}  // namespace
