// The image set as the library carries it: the layout of every resource, the one colour table,
// the selector pairs, the tiles and the background's geometry.
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "drawlib/image_ids.h"
#include "drawlib_fixture.h"
#include "gameplay/player_input.h"

namespace drawlib_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

int HeightOf(int id) {
  switch (id) {
    case 10020: return 418;
    case 10026: return 34;
    case 10027: return 22;
    case 10028: return 10;
    case 10029: return 12;
    case 10030: return 24;
    case 10031: return 36;
    default: return 46;
  }
}

TEST(ImageSet, EveryResourceHasTheFixedLayout) {
  const std::map<int, size_t> knownSizes = {{102, 3272},   {10000, 3272}, {10020, 148200}, {10026, 2696}, {10027, 2120},
                                            {10028, 1544}, {10029, 1640}, {10030, 2216},   {10031, 2792}};
  for (int id : AllBitmapIds()) {
    SCOPED_TRACE(id);
    const Bitmap bitmap(id);
    const int width = id == 10020 ? 352 : 46;
    const int height = HeightOf(id);
    const size_t stride = id == 10020 ? 352 : 48;
    ASSERT_EQ(bitmap.bytes.size(), 1064 + stride * static_cast<size_t>(height));
    if (knownSizes.count(id)) {
      EXPECT_EQ(bitmap.bytes.size(), knownSizes.at(id));
    }
    EXPECT_EQ(Field32(bitmap.bytes, 0), 40);
    EXPECT_EQ(Field32(bitmap.bytes, 4), width);
    EXPECT_EQ(Field32(bitmap.bytes, 8), height);
    EXPECT_EQ(drawlib::SizeOf(id).width, width);
    EXPECT_EQ(drawlib::SizeOf(id).height, height);
    EXPECT_EQ(Field16(bitmap.bytes, 12), 1);
    EXPECT_EQ(Field16(bitmap.bytes, 14), 8);
    EXPECT_EQ(Field32(bitmap.bytes, 16), 0);
    EXPECT_EQ(Field32(bitmap.bytes, 20), static_cast<int32_t>(stride) * height);
    EXPECT_EQ(Field32(bitmap.bytes, 24), 0);
    EXPECT_EQ(Field32(bitmap.bytes, 28), 0);
    EXPECT_EQ(Field32(bitmap.bytes, 32), id == 102 ? 0 : 256);
    EXPECT_EQ(Field32(bitmap.bytes, 36), id == 102 ? 0 : 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(bitmap.bytes[static_cast<size_t>(43 + 4 * i)], 0) << "entry " << i;
  }
}

TEST(ImageSet, AllImagesCarryTheColourTableOfBitmap10000) {
  const Bitmap source(10000);
  const std::span<const uint8_t> table = source.bytes.subspan(40, 1024);
  for (int id : AllBitmapIds()) {
    const Bitmap bitmap(id);
    EXPECT_TRUE(std::ranges::equal(bitmap.bytes.subspan(40, 1024), table)) << id;
  }
}

TEST(ImageSet, ColourTableHoldsTheStaticCubeAndRampColours) {
  const Bitmap source(10000);
  const uint32_t low[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                          0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
  const uint32_t high[] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                           0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(source.tableColour(i), low[i]) << i;
    EXPECT_EQ(source.tableColour(246 + i), high[i]) << 246 + i;
  }
  std::multiset<uint32_t> expected;
  const std::set<uint32_t> leftOut = {0x0033FF, 0x00FF33, 0x3300FF, 0x33FF00};
  for (int r = 0; r <= 0xFF; r += 0x33)
    for (int g = 0; g <= 0xFF; g += 0x33)
      for (int b = 0; b <= 0xFF; b += 0x33) {
        const auto corner = [](int v) { return v == 0 || v == 0xFF; };
        const uint32_t c = static_cast<uint32_t>(r << 16 | g << 8 | b);
        if (!(corner(r) && corner(g) && corner(b)) && !leftOut.count(c)) expected.insert(c);
      }
  ASSERT_EQ(expected.size(), 204u);
  for (uint32_t v : {0x11u, 0x22u, 0x44u, 0x55u, 0xAAu, 0xBBu, 0xDDu, 0xEEu})
    for (uint32_t c : {v << 16 | v << 8 | v, v << 16, v << 8, v}) expected.insert(c);
  std::multiset<uint32_t> middle;
  for (int i = 10; i < 246; ++i) middle.insert(source.tableColour(i));
  EXPECT_EQ(middle, expected);
}

using Transform = std::function<std::pair<int, int>(int, int)>;  // destination (x, y) to source

void ExpectTransformed(int id, int sourceId, const Transform& from) {
  const Bitmap bitmap(id), source(sourceId);
  for (int y = 0; y < 46; ++y)
    for (int x = 0; x < 46; ++x) {
      const auto [sx, sy] = from(x, y);
      ASSERT_EQ(bitmap.index(x, y), source.index(sx, sy)) << id << " at (" << x << ", " << y << ")";
    }
}

TEST(ImageSet, SelectorImagesAreExactQuarterTurns) {
  const Transform clockwise = [](int x, int y) { return std::pair{y, 45 - x}; };
  const Transform half = [](int x, int y) { return std::pair{45 - x, 45 - y}; };
  const Transform anticlockwise = [](int x, int y) { return std::pair{45 - y, x}; };
  for (int pair : {0, 1}) {
    ExpectTransformed(10002 + pair, 10000 + pair, clockwise);
    ExpectTransformed(10004 + pair, 10000 + pair, half);
    ExpectTransformed(10006 + pair, 10000 + pair, anticlockwise);
  }
  // The first pair points right: the head's wide end stands in the middle, the shaft to its left.
  const Bitmap mask(10001);
  EXPECT_EQ(mask.colour(23, 8), kBlack);
  EXPECT_EQ(mask.colour(8, 8), kWhite);
  EXPECT_EQ(mask.colour(8, 23), kBlack);
}

TEST(ImageSet, SpriteIsBlackExactlyWhereItsMaskIsWhite) {
  for (int sprite = 10000; sprite <= 10006; sprite += 2) {
    SCOPED_TRACE(sprite);
    const Bitmap arrow(sprite), mask(sprite + 1);
    int left = 46, right = -1, top = 46, bottom = -1;
    for (int y = 0; y < 46; ++y)
      for (int x = 0; x < 46; ++x) {
        const uint32_t m = mask.colour(x, y);
        ASSERT_TRUE(m == kBlack || m == kWhite);
        ASSERT_EQ(arrow.colour(x, y) == kBlack, m == kWhite) << "(" << x << ", " << y << ")";
        if (m == kBlack) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    EXPECT_NEAR(right - left + 1, 37, 1);
    EXPECT_NEAR(bottom - top + 1, 37, 1);
  }
}

// The bevel bands of a tile, away from the corners where two bands meet.
void ExpectBands(const Bitmap& tile, uint32_t topLeft, uint32_t bottomRightInner, uint32_t bottomRightOuter) {
  for (int i = 2; i < 44; ++i)
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(tile.colour(i, d), topLeft);
      EXPECT_EQ(tile.colour(d, i), topLeft);
      const uint32_t dark = d == 0 ? bottomRightOuter : bottomRightInner;
      EXPECT_EQ(tile.colour(i, 45 - d), dark);
      EXPECT_EQ(tile.colour(45 - d, i), dark);
    }
}

TEST(ImageSet, PieceTilesAreRaisedAndTheGoalMarkSunken) {
  for (int id = 10021; id <= 10025; ++id) {
    SCOPED_TRACE(id);
    ExpectBands(Bitmap(id), kWhite, 0x666666, 0x555555);
  }
  ExpectBands(Bitmap(102), 0x555555, kWhite, kWhite);
}

TEST(ImageSet, GoalMarkInteriorIsTheClosedEyeFrame) {
  const Bitmap goal(102), closed(10023);
  for (int y = 2; y < 44; ++y)
    for (int x = 2; x < 44; ++x) ASSERT_EQ(goal.index(x, y), closed.index(x, y)) << "(" << x << ", " << y << ")";
}

TEST(ImageSet, TearFramesDifferFromEachOther) {
  for (int a = 10021; a <= 10025; ++a)
    for (int b = a + 1; b <= 10025; ++b)
      EXPECT_FALSE(std::ranges::equal(Bitmap(a).bytes, Bitmap(b).bytes)) << a << " and " << b;
}

// The part-pieces show the piece's bottom rows: the left white band and the bottom dark band
// stay, the top band is gone. So a piece cut at any slide step shows each of its rows once.
TEST(ImageSet, PartPiecesAreTheBottomRowsOfThePiece) {
  const Bitmap piece(10021);
  for (int id = 10026; id <= 10031; ++id) {
    SCOPED_TRACE(id);
    const Bitmap part(id);
    const int rows = part.height;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 46; ++x) ASSERT_EQ(part.index(x, y), piece.index(x, 46 - rows + y));
    EXPECT_NE(part.colour(23, 0), kWhite);
    EXPECT_EQ(part.colour(0, 0), kWhite);
    EXPECT_EQ(part.colour(23, rows - 1), 0x555555u);
  }
}

TEST(ImageSet, BackgroundLanesAndCaptionBandAreBlack) {
  const Bitmap scene(10020);
  const struct {
    int left, top, right, bottom;
  } areas[] = {{0, 127, 45, 356}, {306, 127, 351, 356}, {61, 66, 290, 111}, {61, 372, 290, 417}, {132, 0, 218, 60}};
  for (const auto& a : areas)
    for (int y = a.top; y <= a.bottom; ++y)
      for (int x = a.left; x <= a.right; ++x) ASSERT_EQ(scene.colour(x, y), kBlack) << "(" << x << ", " << y << ")";
}

TEST(ImageSet, BackgroundGridLinesAreWhite) {
  const Bitmap scene(10020);
  int lines = 0, pureWhite = 0;
  for (int y = 127; y <= 356; ++y)
    for (int x = 61; x <= 290; ++x) {
      const int cx = (x - 61) % 46, cy = (y - 127) % 46;
      if (cx != 0 && cx != 45 && cy != 0 && cy != 45) continue;
      const uint32_t c = scene.colour(x, y);
      ++lines;
      pureWhite += c == kWhite;
      for (int shift : {0, 8, 16}) ASSERT_GE((c >> shift) & 0xFF, 0x99u) << "(" << x << ", " << y << ")";
    }
  EXPECT_GT(pureWhite, lines * 8 / 10);
  // Inside the frame band, next to the board's outer line, nothing is white.
  for (int i = 127; i <= 356; ++i) {
    EXPECT_NE(scene.colour(60, i), kWhite);
    EXPECT_NE(scene.colour(291, i), kWhite);
  }
}

TEST(ImageSet, BackgroundFrameHasItsLightGreyOutline) {
  const Bitmap scene(10020);
  for (int i = 112; i <= 371; ++i) {
    EXPECT_EQ(scene.colour(46, i), 0xC0C0C0u);
    EXPECT_EQ(scene.colour(305, i), 0xC0C0C0u);
  }
  for (int i = 46; i <= 305; ++i) {
    EXPECT_EQ(scene.colour(i, 112), 0xC0C0C0u);
    EXPECT_EQ(scene.colour(i, 371), 0xC0C0C0u);
  }
}

bool Greyish(uint32_t c) {
  const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
  return std::max({r, g, b}) - std::min({r, g, b}) <= 0x10 && r >= 0x44;
}

bool Green(uint32_t c) {
  const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
  return g >= r + 0x33 && g >= b + 0x33;
}

// Each stage button is a grey disc spanning exactly its ranges, with a green glyph centred within
// a pixel of the point that the click test takes.
TEST(ImageSet, BackgroundStageButtons) {
  const Bitmap scene(10020);
  const struct {
    int left, right, clickX;
  } buttons[] = {{20, 64, 43}, {86, 131, 109}, {219, 264, 242}, {285, 330, 308}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.clickX);
    const int middleRow = 27, middleColumn = (b.left + b.right) / 2;
    EXPECT_TRUE(Greyish(scene.colour(b.left, middleRow)));
    EXPECT_TRUE(Greyish(scene.colour(b.right, middleRow)));
    EXPECT_FALSE(Greyish(scene.colour(b.left - 1, middleRow)));
    EXPECT_FALSE(Greyish(scene.colour(b.right + 1, middleRow)));
    EXPECT_TRUE(Greyish(scene.colour(middleColumn, 5)));
    EXPECT_TRUE(Greyish(scene.colour(middleColumn, 49)));
    EXPECT_FALSE(Greyish(scene.colour(middleColumn, 4)));
    EXPECT_FALSE(Greyish(scene.colour(middleColumn, 50)));
    int left = 352, right = -1, top = 418, bottom = -1;
    for (int y = 5; y <= 49; ++y)
      for (int x = b.left; x <= b.right; ++x)
        if (Green(scene.colour(x, y))) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, b.clickX, 1.0);
    EXPECT_NEAR((top + bottom) / 2.0, 28, 1.0);
  }
}

// Pixels of the scene by (x, y).
using PixelSet = std::set<std::pair<int, int>>;

// The connected areas of `pixels`, each found from its top-left pixel.
std::vector<PixelSet> ConnectedAreas(const PixelSet& pixels) {
  std::vector<PixelSet> areas;
  PixelSet seen;
  for (const auto& start : pixels) {
    if (!seen.insert(start).second) continue;
    PixelSet area;
    std::vector<std::pair<int, int>> open{start};
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      area.insert({x, y});
      for (const auto& next : {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}})
        if (pixels.contains(next) && seen.insert(next).second) open.push_back(next);
    }
    areas.push_back(std::move(area));
  }
  return areas;
}

// Whether some pixel of `area` lies within `reach` pixels of (x, y) each way.
bool Near(const PixelSet& area, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (area.contains({x + dx, y + dy})) return true;
  return false;
}

// Whether (x, y) and its eight neighbours all belong to `area`.
bool Inside(const PixelSet& area, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!area.contains({x + dx, y + dy})) return false;
  return true;
}

// The buttons as drawn are where a click finds them: the background is drawn through the library,
// its four discs (grey with a green glyph) are found in its pixels above the top lane, and the game's click test is
// asked about every pixel of the scene. A click on a disc, its one-pixel rim aside, is a click on
// that disc's button; the click circles are 47 pixels across and the discs 45 or 46, so a click up
// to two pixels beyond a disc may still count, but none further out does.
TEST_F(OpenPalette, DrawnStageButtonsAreWhereClicksFindThem) {
  constexpr int kWidth = 352, kHeight = 418, kTopLane = 66;
  Surface scene(kWidth, kHeight);
  lib().draw(scene.dc(), 0, 0, 10020, kCopy);
  PixelSet buttonPixels;
  for (int y = 0; y < kTopLane; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Greyish(scene.at(x, y)) || Green(scene.at(x, y))) buttonPixels.insert({x, y});
  std::vector<PixelSet> discs;
  for (PixelSet& area : ConnectedAreas(buttonPixels))
    if (area.size() > 1000) discs.push_back(std::move(area));
  ASSERT_EQ(discs.size(), 4u);
  std::ranges::sort(discs, {}, [](const PixelSet& disc) { return disc.begin()->first; });

  const std::int16_t deltas[] = {-1, -10, 10, 1};  // left to right
  for (std::size_t i = 0; i < discs.size(); ++i) {
    SCOPED_TRACE(deltas[i]);
    const PixelSet& disc = discs[i];
    for (const auto& [x, y] : disc) {
      if (!Inside(disc, x, y)) continue;
      const auto item = game::StageButtonAt(static_cast<float>(x), static_cast<float>(y));
      ASSERT_TRUE(item.has_value()) << "(" << x << ", " << y << ")";
      EXPECT_EQ(game::StageDelta(*item), deltas[i]) << "(" << x << ", " << y << ")";
    }
  }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto item = game::StageButtonAt(static_cast<float>(x), static_cast<float>(y));
      if (!item) continue;
      const auto at = std::ranges::find(deltas, game::StageDelta(*item)) - std::begin(deltas);
      ASSERT_TRUE(Near(discs[static_cast<std::size_t>(at)], x, y, 2)) << "(" << x << ", " << y << ")";
    }
}

// With a file header in front, each resource is an ordinary bitmap file.
TEST(ImageSet, EveryBitmapDecodesAsABitmapFile) {
  for (int id : AllBitmapIds()) {
    SCOPED_TRACE(id);
    const Bitmap bitmap(id);
    QByteArray file("BM");
    auto put32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) file.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put32(static_cast<uint32_t>(14 + bitmap.bytes.size()));
    put32(0);
    put32(14 + kPixelOffset);
    file.append(reinterpret_cast<const char*>(bitmap.bytes.data()), static_cast<qsizetype>(bitmap.bytes.size()));
    QImage image;
    ASSERT_TRUE(image.loadFromData(file, "BMP"));
    ASSERT_EQ(image.width(), bitmap.width);
    ASSERT_EQ(image.height(), bitmap.height);
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, bitmap.colour(x, y));
  }
}

}  // namespace
}  // namespace drawlib_test
