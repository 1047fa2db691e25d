#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gameplay/board.h"
#include "gameplay/player_input.h"
#include "gameplay/slide.h"
#include "presentation/frame_renderer.h"

namespace presentation {
namespace {

// Writes every call as one line of text, so a frame reads as a script of draws.
class RecordingLibrary : public DrawingLibrary {
 public:
  std::vector<std::string> calls;
  std::int32_t OpenUsedColors() override { return 0; }
  std::int32_t CloseUsedColors() override { return 0; }
  std::int32_t StartDraw(std::int16_t dc) override { return Note("StartDraw " + std::to_string(dc)); }
  std::int32_t EndDraw(std::int16_t dc) override { return Note("EndDraw " + std::to_string(dc)); }
  std::int32_t DrawBitmap(std::int16_t, std::int32_t x, std::int32_t y, std::int32_t id, std::uint32_t rop) override {
    std::ostringstream s;
    s << "DrawBitmap " << id << " at " << x << "," << y << RopName(rop);
    return Note(s.str());
  }
  std::int32_t DrawBitmap3(std::int16_t, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::int32_t id,
                           std::uint32_t rop) override {
    std::ostringstream s;
    s << "DrawBitmap3 " << id << " to " << x << "," << y << " " << w << "x" << h << " from " << sx << "," << sy << " "
      << sw << "x" << sh << RopName(rop);
    return Note(s.str());
  }

 private:
  static std::string RopName(std::uint32_t rop) {
    return rop == 0x00CC0020 ? " copy" : rop == 0x008806C6 ? " and" : rop == 0x00660046 ? " xor" : " rop?";
  }
  std::int32_t Note(std::string call) {
    calls.push_back(std::move(call));
    return 0;
  }
};

class RecordingPicture : public ScenePicture {
 public:
  std::vector<std::string> calls;
  std::int16_t hDC() override { return 42; }
  void SetForeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) override {
    calls.push_back("ForeColor " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
  }
  float ScaleWidth() override { return 352; }
  // A font in which every character is 9 pixels wide keeps the expected places easy to read.
  float TextWidth(const std::string& text) override { return 9.0f * static_cast<float>(text.size()); }
  void SetCurrentX(float x) override { calls.push_back("CurrentX " + std::to_string(x)); }
  void SetCurrentY(float y) override { calls.push_back("CurrentY " + std::to_string(y)); }
  void Print(const std::string& text) override { calls.push_back("Print " + text); }
  void Refresh() override { calls.push_back("Refresh"); }
};

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class DrawBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { game::ResetBoard(f_); }
  // As the window's DrawBoard does: the slide's next step, then the scene.
  std::vector<std::string> DrawOnce() {
    library_.calls.clear();
    game::AdvanceSlide(f_);
    DrawScene(f_, picture_, library_);
    return library_.calls;
  }
  void Push(std::int16_t position) {
    f_.CursorPos = position;
    ASSERT_TRUE(game::KeyDown(f_, game::kKeySpace));
  }
  game::Form1Fields f_;
  RecordingLibrary library_;
  RecordingPicture picture_;
};

TEST_F(DrawBoardTest, AStillFrameInItsOrder) {
  f_.StageNo = 7;
  f_.GoalCells(1, 1) = game::kTrue;
  f_.BoardCells(1, 1) = game::kTrue;
  f_.TearTicks(1, 1) = 3;
  f_.BoardCells(5, 5) = game::kTrue;
  const std::vector<std::string> expected = {
      "StartDraw 42",
      "DrawBitmap 10020 at 0,0 copy",
      "DrawBitmap 102 at 61,127 copy",
      "DrawBitmap 10024 at 61,127 copy",
      "DrawBitmap 10021 at 245,311 copy",
      "DrawBitmap 10001 at 0,127 and",
      "DrawBitmap 10000 at 0,127 xor",
      "EndDraw 42",
  };
  EXPECT_EQ(DrawOnce(), expected);
  const std::vector<std::string> caption = {"ForeColor 85,85,85",
                                            "CurrentX " + std::to_string(176.0f - 22.5f),
                                            "CurrentY 7.000000",
                                            "Print STAGE",
                                            "CurrentX " + std::to_string(176.0f - 9.0f),
                                            "CurrentY 28.000000",
                                            "Print 07",
                                            "Refresh"};
  EXPECT_EQ(picture_.calls, caption);
}

TEST_F(DrawBoardTest, PiecesWrapAroundTheEdgesTheyCross) {
  // Row 3 pushed left from the right lane, after the first step.
  f_.BoardCells(3, 1) = game::kTrue;
  Push(12);
  auto calls = DrawOnce();
  EXPECT_TRUE(Contains(calls, "DrawBitmap3 10021 to 61,219 34x46 from 12,0 34x46 copy"));
  EXPECT_TRUE(Contains(calls, "DrawBitmap3 10021 to 279,219 12x46 from 0,0 12x46 copy"));

  // Column 2 pushed up from the bottom lane, after the second step.
  game::ResetBoard(f_);
  f_.BoardCells(1, 2) = game::kTrue;
  Push(6);
  DrawOnce();
  calls = DrawOnce();
  EXPECT_TRUE(Contains(calls, "DrawBitmap 10027 at 107,127 copy"));
  EXPECT_TRUE(Contains(calls, "DrawBitmap3 10021 to 107,333 48x24 from 0,22 46x24 copy"));

  // Column 5 pushed down from the top lane, after the third step.
  game::ResetBoard(f_);
  f_.BoardCells(5, 5) = game::kTrue;
  Push(15);
  DrawOnce();
  DrawOnce();
  calls = DrawOnce();
  EXPECT_TRUE(Contains(calls, "DrawBitmap3 10021 to 245,347 48x10 from 0,36 46x10 copy"));
  EXPECT_TRUE(Contains(calls, "DrawBitmap 10031 at 245,127 copy"));

  // Row 1 pushed right: the last piece leaves at the right edge and re-enters at the left.
  game::ResetBoard(f_);
  f_.BoardCells(1, 5) = game::kTrue;
  Push(0);
  calls = DrawOnce();
  EXPECT_TRUE(Contains(calls, "DrawBitmap3 10021 to 257,127 34x46 from 0,0 34x46 copy"));
  EXPECT_TRUE(Contains(calls, "DrawBitmap3 10021 to 61,127 12x46 from 34,0 12x46 copy"));
}

TEST_F(DrawBoardTest, TheSelectorStandsInItsLane) {
  struct Case {
    std::int16_t position;
    const char* mask;
    const char* sprite;
  };
  const Case cases[] = {
      {0, "DrawBitmap 10001 at 0,127 and", "DrawBitmap 10000 at 0,127 xor"},
      {9, "DrawBitmap 10007 at 245,372 and", "DrawBitmap 10006 at 245,372 xor"},
      {10, "DrawBitmap 10005 at 306,311 and", "DrawBitmap 10004 at 306,311 xor"},
      {19, "DrawBitmap 10003 at 61,66 and", "DrawBitmap 10002 at 61,66 xor"},
  };
  for (const Case& c : cases) {
    f_.CursorPos = c.position;
    const auto calls = DrawOnce();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3], c.mask);
    EXPECT_EQ(calls[calls.size() - 2], c.sprite);
  }
  f_.CursorPos = 20;
  EXPECT_EQ(DrawOnce().size(), 3u);  // background between the brackets, no selector
}

// Over the last frame, a frame draws only where it differs: the background's part and every draw
// over it there, but none that a later bitmap copies over whole (a weeping piece hides the goal
// mark and the background under it), the caption when it changes, and nothing when nothing changes.
TEST_F(DrawBoardTest, AFrameOverTheLastDrawsWhereItDiffers) {
  FrameMemory memory;
  f_.StageNo = 7;
  f_.GoalCells(1, 1) = game::kTrue;
  f_.BoardCells(1, 1) = game::kTrue;
  f_.CursorPos = 20;
  auto frame = [&] {
    library_.calls.clear();
    picture_.calls.clear();
    DrawScene(f_, picture_, library_, memory);
    return library_.calls;
  };
  EXPECT_EQ(frame().size(), 5u);  // whole: background, goal mark, piece between the brackets
  EXPECT_EQ(frame(), (std::vector<std::string>{"StartDraw 42", "EndDraw 42"}));
  EXPECT_EQ(picture_.calls, std::vector<std::string>{"Refresh"});

  f_.TearTicks(1, 1) = 3;
  EXPECT_EQ(frame(), (std::vector<std::string>{"StartDraw 42", "DrawBitmap 10024 at 61,127 copy", "EndDraw 42"}));

  // A selector moved along the left lane: the background shows around the arrows, drawn over it.
  f_.CursorPos = 0;
  EXPECT_EQ(frame(),
            (std::vector<std::string>{"StartDraw 42", "DrawBitmap3 10020 to 0,127 46x46 from 0,245 46x46 copy",
                                      "DrawBitmap 10001 at 0,127 and", "DrawBitmap 10000 at 0,127 xor", "EndDraw 42"}));

  f_.StageNo = 8;
  EXPECT_EQ(frame(), (std::vector<std::string>{"StartDraw 42", "DrawBitmap3 10020 to 0,0 352x66 from 0,352 352x66 copy",
                                               "EndDraw 42"}));
  EXPECT_TRUE(Contains(picture_.calls, "Print STAGE"));
  EXPECT_TRUE(Contains(picture_.calls, "Print 08"));

  memory.Forget();
  EXPECT_EQ(frame().size(), 7u);  // whole again, the selector's two draws too
}

TEST(TearImage, MapsEveryCounterValue) {
  const std::pair<std::int16_t, std::int32_t> cases[] = {{0, 10021},  {1, 10022},  {2, 10023}, {3, 10024}, {4, 10025},
                                                         {5, 10023},  {6, 10024},  {7, 10025}, {8, 10023}, {9, 10022},
                                                         {10, 10021}, {11, 10021}, {-1, 10021}};
  for (auto [n, id] : cases) EXPECT_EQ(TearImage(n), id) << n;
}

TEST(StageText, PutsAZeroBeforeNumbersBelowTen) {
  EXPECT_EQ(StageText(7), "07");
  EXPECT_EQ(StageText(10), "10");
  EXPECT_EQ(StageText(123), "123");
}

}  // namespace
}  // namespace presentation
