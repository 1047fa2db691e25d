#include "presentation/frame_renderer.h"

#include "drawlib/image_ids.h"
#include "drawlib/scene_geometry.h"
#include "gameplay/push_lanes.h"

namespace presentation {
namespace {

using drawlib::kBackground;
using drawlib::kGoalMark;
using drawlib::kOpenEye;
using drawlib::kRopAnd;
using drawlib::kRopCopy;
using drawlib::kRopXor;

// A slide draws at SlideStep 2 to 4; each step has its own part-piece at either edge.
constexpr std::int32_t kFirstDrawnStep = 2;
constexpr std::int32_t kPartPieceTopBase = drawlib::kPartPiecesLeavingTop - kFirstDrawnStep;
constexpr std::int32_t kPartPieceBottomBase = drawlib::kPartPiecesEnteringBottom - kFirstDrawnStep;

using drawlib::CellLeft;
using drawlib::CellTop;
using drawlib::kBoardBottom;
using drawlib::kBoardExtent;
using drawlib::kBoardLeft;
using drawlib::kBoardRight;
using drawlib::kBoardTop;
constexpr int kCell = drawlib::kCellSize;
constexpr int kLastColumnX = kBoardRight - kCell;  // 245
constexpr int kLastRowY = kBoardBottom - kCell;    // 311
static_assert(drawlib::kBoardCells == game::kBoardSize);
// The vertical wrap draws widen the 46-column strip to 48 columns.
constexpr int kWrapWidth = 48;

class Frame {
 public:
  Frame(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library)
      : f_(f), picture_(picture), library_(library), dc_(picture.hDC()) {}

  void Draw() {
    library_.StartDraw(dc_);
    library_.DrawBitmap(dc_, 0, 0, kBackground, kRopCopy);
    DrawGoalMarks();
    DrawPieces();
    DrawSelector();
    DrawCaption();
    library_.EndDraw(dc_);
    picture_.Refresh();
  }

 private:
  void DrawGoalMarks() {
    for (int r = 1; r <= game::kBoardSize; ++r)
      for (int c = 1; c <= game::kBoardSize; ++c)
        if (f_.GoalCells(r, c) == game::kTrue) library_.DrawBitmap(dc_, CellLeft(c), CellTop(r), kGoalMark, kRopCopy);
  }

  void DrawPieces() {
    for (int r = 1; r <= game::kBoardSize; ++r)
      for (int c = 1; c <= game::kBoardSize; ++c)
        if (f_.BoardCells(r, c) == game::kTrue)
          DrawPiece(CellLeft(c) + f_.SlideX(r, c), CellTop(r) + f_.SlideY(r, c), f_.TearTicks(r, c));
  }

  // A piece crossing an edge is drawn in two parts, one at each end of its line.
  void DrawPiece(int x, int y, std::int16_t tearTicks) {
    if (x < kBoardLeft) {
      const int outside = kBoardLeft - x;
      Strip(kBoardLeft, y, kCell - outside, kCell, outside, 0, kCell - outside, kCell);
      Strip(x + kBoardExtent, y, outside, kCell, 0, 0, outside, kCell);
    } else if (x > kLastColumnX) {
      Strip(x, y, kBoardRight - x, kCell, 0, 0, kBoardRight - x, kCell);
      Strip(kBoardLeft, y, x - kLastColumnX, kCell, kBoardRight - x, 0, x - kLastColumnX, kCell);
    } else if (y < kBoardTop) {
      const int d = kBoardTop - y;
      library_.DrawBitmap(dc_, x, kBoardTop, kPartPieceTopBase + f_.SlideStep, kRopCopy);
      Strip(x, kBoardBottom - d, kWrapWidth, d, 0, kCell - d, kCell, d);
    } else if (y > kLastRowY) {
      const int h = kBoardBottom - y;
      Strip(x, y, kWrapWidth, h, 0, kCell - h, kCell, h);
      library_.DrawBitmap(dc_, x, kBoardTop, kPartPieceBottomBase + f_.SlideStep, kRopCopy);
    } else {
      library_.DrawBitmap(dc_, x, y, tearTicks != 0 ? TearImage(tearTicks) : kOpenEye, kRopCopy);
    }
  }

  // A part of the open-eye piece; source rows count upwards from the image's bottom row.
  void Strip(int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    library_.DrawBitmap3(dc_, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, kOpenEye, kRopCopy);
  }

  // The selector stands in its lane in front of the line it pushes, pointing at the board.
  void DrawSelector() {
    const std::int16_t p = f_.CursorPos;
    if (p < 0 || p >= game::kSelectorPositions) return;
    const int line = game::LineOf(p);
    struct Place {
      int x, y;
      std::int32_t arrow;
    } place{};
    switch (game::PushOf(p)) {
      case game::Push::RowRight: place = {drawlib::kLeftLaneX, CellTop(line), drawlib::kArrowRight}; break;
      case game::Push::ColumnUp: place = {CellLeft(line), drawlib::kBottomLaneY, drawlib::kArrowUp}; break;
      case game::Push::RowLeft: place = {drawlib::kRightLaneX, CellTop(line), drawlib::kArrowLeft}; break;
      case game::Push::ColumnDown: place = {CellLeft(line), drawlib::kTopLaneY, drawlib::kArrowDown}; break;
    }
    library_.DrawBitmap(dc_, place.x, place.y, drawlib::MaskOf(place.arrow), kRopAnd);
    library_.DrawBitmap(dc_, place.x, place.y, place.arrow, kRopXor);
  }

  void DrawCaption() {
    picture_.SetForeColor(85, 85, 85);
    CaptionLine("STAGE", 7);
    CaptionLine(StageText(f_.StageNo), 28);
  }

  void CaptionLine(const std::string& text, float y) {
    picture_.SetCurrentX(picture_.ScaleWidth() / 2 - picture_.TextWidth(text) / 2);
    picture_.SetCurrentY(y);
    picture_.Print(text);
  }

  const game::Form1Fields& f_;
  ScenePicture& picture_;
  DrawingLibrary& library_;
  std::int16_t dc_;
};

}  // namespace

void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library) {
  Frame(f, picture, library).Draw();
}

std::int32_t TearImage(std::int16_t n) {
  using namespace drawlib;
  constexpr std::int32_t kFrames[] = {kHalfClosedEye, kClosedEye, kSmallTear, kLargeTear,     kClosedEye,
                                      kSmallTear,     kLargeTear, kClosedEye, kHalfClosedEye, kOpenEye};
  return n >= 1 && n <= 10 ? kFrames[n - 1] : kOpenEye;
}

std::string StageText(std::int16_t stageNo) {
  const std::string number = std::to_string(stageNo);
  return stageNo < 10 ? "0" + number : number;
}

}  // namespace presentation
