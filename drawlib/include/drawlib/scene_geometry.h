// Where things lie in the scene, in pixels of the 352 x 418 drawing surface from its top-left
// corner. The background image is painted with its board, frame, lanes and stage buttons in these
// places; the renderer draws cells and the selector at them, and the click test finds the stage
// buttons by them. It lives beside the image ids because the image set fixes these places and
// everyone who draws or hits them includes this folder: the generator, the game, the tools.
#pragma once

#include <array>

namespace drawlib {

inline constexpr int kSceneWidth = 352;
inline constexpr int kSceneHeight = 418;

// The board: 5 x 5 cells of 46 x 46 pixels; rows and columns count from 1.
inline constexpr int kBoardCells = 5;
inline constexpr int kCellSize = 46;
inline constexpr int kBoardLeft = 61;
inline constexpr int kBoardTop = 127;
inline constexpr int kBoardExtent = kBoardCells * kCellSize;   // 230
inline constexpr int kBoardRight = kBoardLeft + kBoardExtent;  // 291, the first column right of the board
inline constexpr int kBoardBottom = kBoardTop + kBoardExtent;  // 357, the first row below it
constexpr int CellLeft(int column) { return kBoardLeft + kCellSize * (column - 1); }
constexpr int CellTop(int row) { return kBoardTop + kCellSize * (row - 1); }

// The frame: a band of this width around the board.
inline constexpr int kFrameWidth = 15;

// The selector's lanes, one cell deep, outside the frame. The selector's tile in front of row r
// stands at (kLeftLaneX or kRightLaneX, CellTop(r)), the one in front of column c at
// (CellLeft(c), kTopLaneY or kBottomLaneY).
inline constexpr int kLeftLaneX = kBoardLeft - kFrameWidth - kCellSize;  // 0
inline constexpr int kRightLaneX = kBoardRight + kFrameWidth;            // 306
inline constexpr int kTopLaneY = kBoardTop - kFrameWidth - kCellSize;    // 66
inline constexpr int kBottomLaneY = kBoardBottom + kFrameWidth;          // 372

// The stage caption's lines are printed in the band above the top lane, the scene's whole width.
inline constexpr int kCaptionPrintBottom = kTopLaneY;

// The four stage buttons above the board. A point is on a button when it lies within
// kStageButtonRadius of the button's centre (x, y). The disc drawn for it covers the pixels from
// (left, top) to (right, bottom), whose centre is within a pixel of (x, y) each way.
enum class StageButton { BackOne, BackTen, ForwardTen, ForwardOne };
struct StageButtonPlace {
  StageButton button;
  int x, y;
  int left, top, right, bottom;
};
inline constexpr int kStageButtonRadius = 23;
// Left to right, which is also the order in which a click tries them.
inline constexpr std::array<StageButtonPlace, 4> kStageButtons = {{
    {StageButton::BackOne, 43, 28, 20, 5, 64, 49},
    {StageButton::BackTen, 109, 28, 86, 5, 131, 49},
    {StageButton::ForwardTen, 242, 28, 219, 5, 264, 49},
    {StageButton::ForwardOne, 308, 28, 285, 5, 330, 49},
}};

}  // namespace drawlib
