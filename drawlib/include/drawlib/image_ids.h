// The drawing library's bitmaps by name, and the raster operations the game draws them with: one
// list for the library, its image generator, the game, the benchmarks and the tools.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

#include "drawlib/scene_geometry.h"

namespace drawlib {

// The sunken closed eye of a goal cell.
inline constexpr std::int32_t kGoalMark = 102;

// The selector: each arrow is an XOR sprite drawn over its AND mask, the mask's id one above.
inline constexpr std::int32_t kArrowRight = 10000;  // in the left lane, pointing at the board
inline constexpr std::int32_t kArrowDown = 10002;   // in the top lane
inline constexpr std::int32_t kArrowLeft = 10004;   // in the right lane
inline constexpr std::int32_t kArrowUp = 10006;     // in the bottom lane
constexpr std::int32_t MaskOf(std::int32_t arrow) { return arrow + 1; }

// The whole 352 x 418 scene behind the board.
inline constexpr std::int32_t kBackground = 10020;

// A piece, and the frames of a piece that rests on a goal cell and weeps.
inline constexpr std::int32_t kOpenEye = 10021;
inline constexpr std::int32_t kHalfClosedEye = 10022;
inline constexpr std::int32_t kClosedEye = 10023;
inline constexpr std::int32_t kSmallTear = 10024;
inline constexpr std::int32_t kLargeTear = 10025;

// Bottom crops of the piece for a piece crossing the top or bottom edge: three for a piece leaving
// upwards (34, 22 and 10 rows) and three for one re-entering at the bottom (12, 24 and 36 rows).
inline constexpr std::int32_t kPartPiecesLeavingTop = 10026;
inline constexpr std::int32_t kPartPiecesEnteringBottom = 10029;
inline constexpr int kPartPieceRows[] = {34, 22, 10, 12, 24, 36};  // 10026 to 10031

// The size of bitmap `id` in pixels: the background is the whole scene, a part-piece a cell wide
// and as high as its rows, every other image one cell.
struct ImageSize {
  int width, height;
};
constexpr ImageSize SizeOf(std::int32_t id) {
  if (id == kBackground) return {kSceneWidth, kSceneHeight};
  if (id >= kPartPiecesLeavingTop && id < kPartPiecesLeavingTop + std::ssize(kPartPieceRows))
    return {kCellSize, kPartPieceRows[id - kPartPiecesLeavingTop]};
  return {kCellSize, kCellSize};
}

// Every bitmap of the library, in id order, a line for each kind of image.
// clang-format off
inline constexpr std::array<std::int32_t, 21> kAllImages = {
    kGoalMark,
    kArrowRight, MaskOf(kArrowRight), kArrowDown, MaskOf(kArrowDown),
    kArrowLeft, MaskOf(kArrowLeft), kArrowUp, MaskOf(kArrowUp),
    kBackground,
    kOpenEye, kHalfClosedEye, kClosedEye, kSmallTear, kLargeTear,
    kPartPiecesLeavingTop, kPartPiecesLeavingTop + 1, kPartPiecesLeavingTop + 2,
    kPartPiecesEnteringBottom, kPartPiecesEnteringBottom + 1, kPartPiecesEnteringBottom + 2};
// clang-format on

// Ternary raster operations, the Boolean operation in bits 16 to 23. The selector's AND is
// operation byte 0x88 (source AND destination) with a low word of its own.
inline constexpr std::uint32_t kRopCopy = 0x00CC0020;
inline constexpr std::uint32_t kRopAnd = 0x008806C6;
inline constexpr std::uint32_t kRopXor = 0x00660046;

}  // namespace drawlib
