// The desktop's icons, which the image generator draws anew at each size of the icon theme.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "icon_art.h"

namespace {

TEST(DesktopIcons, EachSizeShowsTheEyeOnATileWithClearCorners) {
  for (const int size : imageset::kDesktopIconSizes) {
    SCOPED_TRACE(size);
    const QImage icon = imageset::desktopIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
      EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << ", " << corner.y();
    // The tile reaches the edges between its corners.
    for (const QPoint edge : {QPoint(size / 2, 0), QPoint(0, size / 2), QPoint(size / 2, size - 1)})
      EXPECT_GT(qAlpha(icon.pixel(edge)), 240) << edge.x() << ", " << edge.y();
    // The pupil, a little below the middle, is dark; the eye round it is magenta.
    EXPECT_LT(icon.pixelColor(size / 2, size * 17 / 32).value(), 64);
    const QColor iris = icon.pixelColor(size / 2 + size * 3 / 32, size * 17 / 32);
    EXPECT_GT(iris.red(), 2 * iris.green());
    EXPECT_GT(iris.blue(), 2 * iris.green());
  }
}

}  // namespace
