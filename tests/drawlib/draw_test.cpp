// The draws on real surfaces: where pixels land, which source rows a rectangle picks, stretching,
// the id's low 16 bits, ids that name no bitmap, and the selector's AND-then-XOR pairs.
#include <functional>
#include <random>

#include "drawlib_fixture.h"

namespace drawlib_test {
namespace {

constexpr uint32_t kMarker = 0x123456;  // not a colour of the set's table
constexpr int kPiece = 10021;

using DrawTest = OpenPalette;

// Every surface pixel: the bitmap's colour inside the rectangle at (left, top) of the bitmap's
// size, where `source(x, y)` gives the bitmap colour for an offset; the marker outside.
template <typename Source>
void ExpectDrawnExactly(const Surface& surface, int left, int top, int width, int height, Source source) {
  int wrong = 0;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) {
      const bool inside = x >= left && x < left + width && y >= top && y < top + height;
      const uint32_t expected = inside ? source(x - left, y - top) : kMarker;
      if (surface.at(x, y) != expected && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << surface.at(x, y) << ", expected "
                      << expected;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(DrawTest, WholeBitmapCoversExactlyItsRectangle) {
  Surface surface(352, 418, kMarker);
  const Bitmap piece(kPiece);
  EXPECT_EQ(lib().startDraw(surface.dc()), 256);
  EXPECT_EQ(lib().draw(surface.dc(), 61, 127, kPiece, kCopy), 0);
  lib().endDraw(surface.dc());
  ExpectDrawnExactly(surface, 61, 127, 46, 46, [&](int x, int y) { return piece.colour(x, y); });
}

TEST_F(DrawTest, SourceRectanglesCountRowsFromTheBottom) {
  const Bitmap piece(kPiece);
  {
    Surface surface(60, 60, kMarker);
    EXPECT_EQ(lib().draw3(surface.dc(), 3, 4, 46, 12, 0, 34, 46, 12, kPiece, kCopy), 0);
    ExpectDrawnExactly(surface, 3, 4, 46, 12, [&](int x, int y) { return piece.colour(x, y); });  // the top rows
  }
  {
    Surface surface(60, 60, kMarker);
    lib().draw3(surface.dc(), 3, 4, 46, 12, 0, 0, 46, 12, kPiece, kCopy);
    ExpectDrawnExactly(surface, 3, 4, 46, 12, [&](int x, int y) { return piece.colour(x, 34 + y); });  // the bottom
  }
  {  // a column strip, as the horizontal wrap draws it
    Surface surface(60, 60, kMarker);
    lib().draw3(surface.dc(), 10, 0, 34, 46, 12, 0, 34, 46, kPiece, kCopy);
    ExpectDrawnExactly(surface, 10, 0, 34, 46, [&](int x, int y) { return piece.colour(12 + x, y); });
  }
}

TEST_F(DrawTest, DrawBitmap2StretchesTheWholeImage) {
  Surface surface(100, 100, kMarker);
  const Bitmap piece(kPiece);
  EXPECT_EQ(lib().draw2(surface.dc(), 4, 2, 92, 92, kPiece, kCopy), 0);
  ExpectDrawnExactly(surface, 4, 2, 92, 92, [&](int x, int y) { return piece.colour(x / 2, y / 2); });
}

// The vertical wrap widens the piece's top rows from 46 to 48 columns: every source column shows,
// in order, the first and last at the strip's ends.
TEST_F(DrawTest, WrapStripWidensFrom46To48Columns) {
  Surface surface(60, 40, kMarker);
  const Bitmap piece(kPiece);
  constexpr int h = 24;
  lib().draw3(surface.dc(), 5, 3, 48, h, 0, 46 - h, 46, h, kPiece, kCopy);
  // Column contents, with runs of equal columns taken once: a widening repeats columns and
  // leaves none out, so both sides read the same.
  auto columns = [&](int count, const std::function<uint32_t(int, int)>& colour) {
    std::vector<std::vector<uint32_t>> out;
    for (int x = 0; x < count; ++x) {
      std::vector<uint32_t> column;
      column.reserve(h);
      for (int y = 0; y < h; ++y) column.push_back(colour(x, y));
      if (out.empty() || out.back() != column) out.push_back(column);
    }
    return out;
  };
  EXPECT_EQ(columns(48, [&](int x, int y) { return surface.at(5 + x, 3 + y); }),
            columns(46, [&](int x, int y) { return piece.colour(x, y); }));
  for (int y = 0; y < 40; ++y) {
    EXPECT_EQ(surface.at(4, y), kMarker);
    EXPECT_EQ(surface.at(53, y), kMarker);
  }
  for (int x = 0; x < 60; ++x) {
    EXPECT_EQ(surface.at(x, 2), kMarker);
    EXPECT_EQ(surface.at(x, 3 + h), kMarker);
  }
}

TEST_F(DrawTest, IdBitsAboveTheLow16AreIgnored) {
  Surface plain(46, 46, kMarker), flagged(46, 46, kMarker);
  lib().draw(plain.dc(), 0, 0, kPiece, kCopy);
  EXPECT_EQ(lib().draw(flagged.dc(), 0, 0, static_cast<int32_t>(0x7FFF0000u | kPiece), kCopy), 0);
  const Bitmap piece(kPiece);
  ExpectDrawnExactly(flagged, 0, 0, 46, 46, [&](int x, int y) { return piece.colour(x, y); });
}

TEST_F(DrawTest, AnIdThatNamesNoBitmapDrawsNothing) {
  Surface surface(60, 60, kMarker);
  for (int32_t id : {0, 1, 101, 9999, 10008, 10019, 10032, 0x10000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(lib().draw(surface.dc(), 0, 0, id, kCopy), 0);
    EXPECT_EQ(lib().draw2(surface.dc(), 0, 0, 60, 60, id, kCopy), 0);
    EXPECT_EQ(lib().draw3(surface.dc(), 0, 0, 46, 46, 0, 0, 46, 46, id, kCopy), 0);
  }
  ExpectDrawnExactly(surface, 0, 0, 0, 0, [](int, int) { return 0u; });
}

// Mask with AND, then sprite with XOR, over random scenes: outside the arrow every pixel keeps its
// colour, inside it shows the sprite's colour.
TEST_F(DrawTest, SelectorPairsLeaveTheSceneAroundTheArrow) {
  std::mt19937 random(20240611);
  for (int sprite = 10000; sprite <= 10006; sprite += 2) {
    SCOPED_TRACE(sprite);
    const Bitmap arrow(sprite), mask(sprite + 1);
    for (int round = 0; round < 3; ++round) {
      Surface surface(50, 50);
      std::vector<uint32_t> before(std::size_t{50} * 50);
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
          before[static_cast<size_t>(y) * 50 + x] = random() & 0xFFFFFFu;
          surface.set(x, y, before[static_cast<size_t>(y) * 50 + x]);
        }
      lib().startDraw(surface.dc());
      EXPECT_EQ(lib().draw(surface.dc(), 2, 3, sprite + 1, kAnd), 0);
      EXPECT_EQ(lib().draw(surface.dc(), 2, 3, sprite, kXor), 0);
      lib().endDraw(surface.dc());
      int inside = 0, changedOutside = 0, wrongInside = 0;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
          const bool onTile = x >= 2 && x < 48 && y >= 3 && y < 49;
          if (onTile && mask.colour(x - 2, y - 3) == 0x000000) {
            ++inside;
            wrongInside += surface.at(x, y) != arrow.colour(x - 2, y - 3);
          } else {
            changedOutside += surface.at(x, y) != before[static_cast<size_t>(y) * 50 + x];
          }
        }
      EXPECT_GT(inside, 600);
      EXPECT_EQ(wrongInside, 0);
      EXPECT_EQ(changedOutside, 0);
    }
  }
}

// The code the game passes for AND differs from the named one in its low word; both act alike.
TEST_F(DrawTest, BothAndCodesActAlike) {
  Surface game(46, 46, 0xA5C3E7), named(46, 46, 0xA5C3E7);
  lib().draw(game.dc(), 0, 0, 10001, 0x008806C6u);
  lib().draw(named.dc(), 0, 0, 10001, 0x008800C6u);
  for (int y = 0; y < 46; ++y)
    for (int x = 0; x < 46; ++x) ASSERT_EQ(game.at(x, y), named.at(x, y));
}

}  // namespace
}  // namespace drawlib_test
