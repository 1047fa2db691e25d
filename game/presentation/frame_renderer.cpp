/*
 * Turns the game's fields into an ordered list of draws and plays that list through the drawing
 * library onto the scene picture. Composer builds the list from the background first, then goal
 * marks, pieces, the selector and the two caption lines, and a later draw lands over an earlier
 * one. Player plays either every draw or only what falls inside a redraw area. The FrameMemory
 * overload of DrawScene composes into the memory's spare list, redraws only where it differs from
 * the remembered frame, and then swaps the two lists.
 */
#include "presentation/frame_renderer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "drawlib/image_ids.h"
#include "drawlib/scene_geometry.h"
#include "gameplay/push_lanes.h"
#include "presentation/redraw_area.h"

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
// Adding SlideStep, which is 2 to 4 while drawing, lands on the first, second or third part-piece
// image: SlideStep 2 gives kPartPiecesLeavingTop itself.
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
// The largest x at which a piece still lies wholly on the board; anything further right wraps to
// the left edge.
constexpr int kLastColumnX = kBoardRight - kCell;  // 245
constexpr int kLastRowY = kBoardBottom - kCell;    // 311
static_assert(drawlib::kBoardCells == game::kBoardSize);
// The vertical wrap draws widen the 46-column strip to 48 columns.
constexpr int kWrapWidth = 48;

// The frame's draws, from the fields.
class Composer {
 public:
  Composer(const game::Form1Fields& f, ScenePicture& picture) : f_(f), picture_(picture) {}

  // Into `draws`, whose storage it reuses.
  void Compose(SceneDraws& draws) {
    // clear keeps the vector's capacity, so the list reused through FrameMemory is not allocated
    // again each frame.
    draws.clear();
    draws_ = &draws;
    // The background is a whole copied bitmap under everything, so Player can leave out any
    // earlier draw it covers.
    Bitmap(0, 0, kBackground, kRopCopy);
    DrawGoalMarks();
    DrawPieces();
    DrawSelector();
    DrawCaption();
  }

 private:
  // A bitmap at its own size with a matching source, so the draw is Divisible and can be clipped
  // to a redraw area.
  void Bitmap(int x, int y, std::int32_t id, std::uint32_t rop) {
    const drawlib::ImageSize size = drawlib::SizeOf(id);
    SceneDraw& draw = draws_->emplace_back();
    draw.to = {x, y, x + size.width, y + size.height};
    draw.id = id;
    draw.rop = rop;
    draw.source = {0, 0, size.width, size.height};
  }

  void DrawGoalMarks() {
    for (int r = 1; r <= game::kBoardSize; ++r)
      for (int c = 1; c <= game::kBoardSize; ++c)
        if (f_.GoalCells(r, c) == game::kTrue) Bitmap(CellLeft(c), CellTop(r), kGoalMark, kRopCopy);
  }

  void DrawPieces() {
    for (int r = 1; r <= game::kBoardSize; ++r)
      for (int c = 1; c <= game::kBoardSize; ++c)
        if (f_.BoardCells(r, c) == game::kTrue)
          DrawPiece(CellLeft(c) + f_.SlideX(r, c), CellTop(r) + f_.SlideY(r, c), f_.TearTicks(r, c));
  }

  // A piece crossing an edge is drawn in two parts, one at each end of its line.
  void DrawPiece(int x, int y, std::int16_t tearTicks) {
    // A piece sliding off the left edge, for example 10 pixels out, shows its right kCell-10
    // columns at kBoardLeft and its left 10 columns one board extent further right.
    if (x < kBoardLeft) {
      const int outside = kBoardLeft - x;
      Strip(kBoardLeft, y, kCell - outside, kCell, outside, 0, kCell - outside, kCell);
      Strip(x + kBoardExtent, y, outside, kCell, 0, 0, outside, kCell);
    } else if (x > kLastColumnX) {
      Strip(x, y, kBoardRight - x, kCell, 0, 0, kBoardRight - x, kCell);
      Strip(kBoardLeft, y, x - kLastColumnX, kCell, kBoardRight - x, 0, x - kLastColumnX, kCell);
    } else if (y < kBoardTop) {
      // The d rows above the top reappear at the bottom. The source rows kCell-d up to kCell,
      // counted from the bottom, are the piece's top d rows. The part left on the board is a
      // ready-made image for this slide step.
      const int d = kBoardTop - y;
      Bitmap(x, kBoardTop, kPartPieceTopBase + f_.SlideStep, kRopCopy);
      // The destination is kWrapWidth wide while the source is kCell wide, so the strip counts as
      // stretched and is never Divisible.
      Strip(x, kBoardBottom - d, kWrapWidth, d, 0, kCell - d, kCell, d);
    } else if (y > kLastRowY) {
      // h is the number of rows still on the board, drawn from the piece's top h rows. The part
      // that has wrapped shows at the top as the entering image for this step.
      const int h = kBoardBottom - y;
      Strip(x, y, kWrapWidth, h, 0, kCell - h, kCell, h);
      Bitmap(x, kBoardTop, kPartPieceBottomBase + f_.SlideStep, kRopCopy);
    } else {
      // A still piece shows the tear frame for its counter, or the open eye when the counter is 0.
      Bitmap(x, y, tearTicks != 0 ? TearImage(tearTicks) : kOpenEye, kRopCopy);
    }
  }

  // A part of the open-eye piece; source rows count upwards from the image's bottom row.
  void Strip(int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    // Always a part of the open-eye image, so only the rectangles vary between strips.
    SceneDraw& draw = draws_->emplace_back();
    draw.kind = SceneDraw::Kind::BitmapPart;
    draw.to = {x, y, x + width, y + height};
    draw.id = kOpenEye;
    draw.rop = kRopCopy;
    draw.source = {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight};
  }

  // The selector stands in its lane in front of the line it pushes, pointing at the board.
  void DrawSelector() {
    const std::int16_t p = f_.CursorPos;
    // A cursor outside 0 to kSelectorPositions-1 draws no selector at all.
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
    // The mask goes down with AND, then the arrow with XOR, and this order matters. Neither is a
    // copy, so Covers never lets them hide the draws beneath.
    Bitmap(place.x, place.y, drawlib::MaskOf(place.arrow), kRopAnd);
    Bitmap(place.x, place.y, place.arrow, kRopXor);
  }

  void DrawCaption() {
    CaptionLine("STAGE", 7);
    CaptionLine(StageText(f_.StageNo), 28);
  }

  void CaptionLine(std::string text, float y) {
    SceneDraw& draw = draws_->emplace_back();
    draw.kind = SceneDraw::Kind::Text;
    // The whole band above kCaptionPrintBottom, as wide as the scene, is the text's `to`, since
    // the printed extent is only known after layout.
    draw.to = {0, 0, drawlib::kSceneWidth, drawlib::kCaptionPrintBottom};
    // The line is centred: half the picture's width less half the text's measured width.
    draw.textX = picture_.ScaleWidth() / 2 - picture_.TextWidth(text) / 2;
    draw.textY = y;
    draw.text = std::move(text);
    draw.red = draw.green = draw.blue = 85;
  }

  const game::Form1Fields& f_;
  ScenePicture& picture_;
  SceneDraws* draws_ = nullptr;
};

// Draws a frame's draws: all of them, or, over the frame before, those inside an area.
class Player {
 public:
  // The device context is read once and used for every call of this play.
  Player(ScenePicture& picture, DrawingLibrary& library) : picture_(picture), library_(library), dc_(picture.hDC()) {}

  // `area` null: everything, each draw whole, in the frame's own order. Inside an area, a draw
  // that a later one copies over entirely is left out: it would change no pixel that shows.
  void Play(const SceneDraws& draws, const std::vector<Rect>* area) {
    library_.StartDraw(dc_);
    // True when the draw lies wholly inside one of the area's rectangles.
    auto holds = [&](const SceneDraw& draw) {
      return std::any_of(area->begin(), area->end(), [&](const Rect& r) { return r.Contains(draw.to); });
    };
    for (auto draw = draws.begin(); draw != draws.end(); ++draw) {
      // Only later draws are checked, since an earlier draw is painted over by this one anyway.
      auto shows = [&](const Rect& drawn) {
        return std::none_of(draw + 1, draws.end(), [&](const SceneDraw& later) { return Covers(later, drawn); });
      };
      // A divisible draw is clipped to each rectangle in turn. RedrawArea's rectangles do not
      // overlap, so no pixel is drawn twice.
      if (area != nullptr && draw->Divisible()) {
        for (const Rect& r : *area)
          if (const Rect drawn = draw->to & r; !drawn.Empty() && shows(drawn)) Part(*draw, drawn);
      } else if (area == nullptr || (holds(*draw) && shows(draw->to))) {
        Whole(*draw);
      }
    }
    library_.EndDraw(dc_);
    // Refresh comes only after EndDraw, once the library has finished on the context.
    picture_.Refresh();
  }

 private:
  void Whole(const SceneDraw& draw) {
    switch (draw.kind) {
      case SceneDraw::Kind::Bitmap: library_.DrawBitmap(dc_, draw.to.left, draw.to.top, draw.id, draw.rop); break;
      case SceneDraw::Kind::BitmapPart:
        library_.DrawBitmap3(dc_, draw.to.left, draw.to.top, draw.to.Width(), draw.to.Height(), draw.source.left,
                             draw.source.top, draw.source.Width(), draw.source.Height(), draw.id, draw.rop);
        break;
      case SceneDraw::Kind::Text:
        // colour_ remembers the last fore colour set during this play, so SetForeColor is called
        // only when a line's colour changes.
        if (!colour_ || *colour_ != std::array{draw.red, draw.green, draw.blue}) {
          colour_ = {draw.red, draw.green, draw.blue};
          picture_.SetForeColor(draw.red, draw.green, draw.blue);
        }
        picture_.SetCurrentX(draw.textX);
        picture_.SetCurrentY(draw.textY);
        picture_.Print(draw.text);
        break;
    }
  }

  // Whether a draw sets every pixel of `r` whatever was there: a whole bitmap copied.
  static bool Covers(const SceneDraw& draw, const Rect& r) {
    // Only a whole bitmap copied with kRopCopy counts. Part draws and the masked selector pair
    // never hide what lies under them.
    return draw.kind == SceneDraw::Kind::Bitmap && draw.rop == kRopCopy && draw.to.Contains(r);
  }

  // The part of a divisible draw that lands on `to`: unscaled, its source moves with it, the
  // source's rows counted upwards.
  void Part(const SceneDraw& draw, const Rect& to) {
    // A clip that keeps the whole destination is drawn as the draw itself.
    if (to == draw.to) return Whole(draw);
    const Rect& s = draw.source;
    // The source shifts right by as much as the clip trims on the left. Because rows count up from
    // the bottom, trimming the destination's bottom raises the source start: a draw with bottom
    // 146 clipped to 130 starts 16 rows higher.
    library_.DrawBitmap3(dc_, to.left, to.top, to.Width(), to.Height(), s.left + (to.left - draw.to.left),
                         s.top + (draw.to.bottom - to.bottom), to.Width(), to.Height(), draw.id, draw.rop);
  }

  ScenePicture& picture_;
  DrawingLibrary& library_;
  std::int16_t dc_;
  std::optional<std::array<std::uint8_t, 3>> colour_;
};

}  // namespace

SceneDraws ComposeScene(const game::Form1Fields& f, ScenePicture& picture) {
  SceneDraws draws;
  Composer(f, picture).Compose(draws);
  return draws;
}

void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library) {
  Player(picture, library).Play(ComposeScene(f, picture), nullptr);
}

void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library, FrameMemory& memory) {
  // The frame is composed into next_, so draws_ still holds the remembered frame to compare
  // against.
  SceneDraws& draws = memory.next_;
  Composer(f, picture).Compose(draws);
  const std::int16_t dc = picture.hDC();
  // A different surface, or a memory that Forget has cleared, gets the whole frame drawn.
  if (memory.dc_ != dc || memory.draws_.empty()) {
    Player(picture, library).Play(draws, nullptr);
  } else {
    RedrawArea(memory.draws_, draws, memory.area_);
    Player(picture, library).Play(draws, &memory.area_);
  }
  // After the swap, draws_ is the frame just drawn and the old list becomes next_, cleared by the
  // next Compose.
  memory.dc_ = dc;
  std::swap(memory.draws_, memory.next_);
}

std::int32_t TearImage(std::int16_t n) {
  using namespace drawlib;
  constexpr std::int32_t kFrames[] = {kHalfClosedEye, kClosedEye, kSmallTear, kLargeTear,     kClosedEye,
                                      kSmallTear,     kLargeTear, kClosedEye, kHalfClosedEye, kOpenEye};
  // Counter 1 to 10 picks a frame in order, for example 4 gives kLargeTear. Counter 0, or any
  // counter beyond that range, shows the open eye.
  return n >= 1 && n <= 10 ? kFrames[n - 1] : kOpenEye;
}

std::string StageText(std::int16_t stageNo) {
  const std::string number = std::to_string(stageNo);
  // For example, 7 gives "07" and 12 gives "12".
  return stageNo < 10 ? "0" + number : number;
}

}  // namespace presentation
