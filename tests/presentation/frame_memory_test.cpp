// A frame drawn over the last one, only where the two differ, leaves the surface exactly as the
// whole frame drawn afresh: the real drawing library on real palette devices, through weeping,
// the selector's every place, slides in all four directions across the edges and stage changes.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "drawlib/scene_geometry.h"
#include "gameplay/board.h"
#include "gameplay/clock.h"
#include "gameplay/player_input.h"
#include "gameplay/push_lanes.h"
#include "gameplay/slide.h"
#include "presentation/frame_renderer.h"
#include "win32/gdi.h"

namespace presentation {
namespace {

constexpr int kWidth = drawlib::kSceneWidth, kHeight = drawlib::kSceneHeight;

// A palette device of the scene's size; its text is left out (the picture box's own test shows
// it), its draws are counted.
class PaletteScene : public ScenePicture {
 public:
  PaletteScene() : dc_(GdiCreatePaletteSurfaceDC(kWidth, kHeight)) {}
  ~PaletteScene() override { DeleteDC(dc_); }
  PaletteScene(const PaletteScene&) = delete;
  PaletteScene& operator=(const PaletteScene&) = delete;

  std::vector<std::uint8_t> Indices() const {
    int stride = 0;
    const std::uint8_t* rows = GdiSurfaceIndices(dc_, nullptr, nullptr, &stride);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(indices.data() + static_cast<std::ptrdiff_t>(y) * kWidth,
                  rows + static_cast<std::ptrdiff_t>(y) * stride, kWidth);
    return indices;
  }
  // The area drawn since last asked, in pixels.
  long TakeDrawnPixels() {
    RECT drawn{};
    GdiTakeDrawnBounds(dc_, &drawn);
    return static_cast<long>(drawn.right - drawn.left) * (drawn.bottom - drawn.top);
  }

  std::int16_t hDC() override { return static_cast<std::int16_t>(reinterpret_cast<std::uintptr_t>(dc_)); }
  void SetForeColor(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  float ScaleWidth() override { return kWidth; }
  float TextWidth(const std::string& text) override { return 9.0f * static_cast<float>(text.size()); }
  void SetCurrentX(float) override {}
  void SetCurrentY(float) override {}
  void Print(const std::string&) override {}
  void Refresh() override {}

 private:
  HDC dc_;
};

class FrameMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_.OpenUsedColors();
    game::ResetBoard(f_);
    f_.StageNo = 1;
    f_.CursorPos = 0;
    // Goals with pieces on them (weeping), goals without, pieces off goals, on every edge.
    for (auto [r, c] : {std::pair{1, 1}, {1, 5}, {3, 3}, {5, 2}}) f_.GoalCells(r, c) = game::kTrue;
    for (auto [r, c] : {std::pair{1, 1}, {1, 2}, {3, 3}, {4, 5}, {5, 1}, {2, 5}}) f_.BoardCells(r, c) = game::kTrue;
  }
  void TearDown() override { library_.CloseUsedColors(); }

  // The window's frame: the slide's next step, then the scene over the last frame; compared with
  // the scene drawn whole on a fresh device.
  void ExpectFrameAsIfAfresh(const std::string& what) {
    SCOPED_TRACE(what);
    game::AdvanceSlide(f_);
    DrawScene(f_, drawnOver_, library_, memory_);
    PaletteScene fresh;
    DrawScene(f_, fresh, library_);
    ASSERT_TRUE(drawnOver_.Indices() == fresh.Indices());
  }
  void Tick(const std::string& what) {
    if (game::ClockTick(f_) == game::TickOutcome::Redraw) ExpectFrameAsIfAfresh(what);
  }

  DrawingLibrary& library_ = RingshiftLibrary();
  game::Form1Fields f_;
  PaletteScene drawnOver_;
  FrameMemory memory_;
};

TEST_F(FrameMemoryTest, EveryFrameEqualsTheSceneDrawnAfresh) {
  ExpectFrameAsIfAfresh("first");
  for (int tick = 0; tick < 40; ++tick) Tick("weeping " + std::to_string(tick));
  for (std::int16_t place = 0; place < game::kSelectorPositions; ++place) {
    f_.CursorPos = place;
    ExpectFrameAsIfAfresh("selector " + std::to_string(place));
  }
  // One push from every side of the board, two lines each, with the tears going on.
  for (const std::int16_t place : std::initializer_list<std::int16_t>{0, 4, 5, 8, 10, 14, 15, 19}) {
    f_.CursorPos = place;
    ASSERT_TRUE(game::KeyDown(f_, game::kKeySpace));
    ExpectFrameAsIfAfresh("push " + std::to_string(place));
    for (int tick = 0; f_.SlideLine != game::kNoSlide && tick < 10; ++tick) Tick("sliding " + std::to_string(place));
  }
  for (const std::int16_t stage : std::initializer_list<std::int16_t>{2, 10, 99, 100}) {
    f_.StageNo = stage;
    ExpectFrameAsIfAfresh("stage " + std::to_string(stage));
  }
  memory_.Forget();
  f_.GoalCells(2, 2) = game::kTrue;
  ExpectFrameAsIfAfresh("forgotten");
}

TEST_F(FrameMemoryTest, AWeepingFrameDrawsItsCellAndAStillOneNothing) {
  ExpectFrameAsIfAfresh("first");
  drawnOver_.TakeDrawnPixels();
  f_.TearTicks(1, 1) = 4;
  ExpectFrameAsIfAfresh("one tear");
  EXPECT_EQ(drawnOver_.TakeDrawnPixels(), 46 * 46);
  ExpectFrameAsIfAfresh("the same");
  EXPECT_EQ(drawnOver_.TakeDrawnPixels(), 0);
}

}  // namespace
}  // namespace presentation
