// The scene on screen: each frame is drawn over the last one where the two differ, and only the part
// of the picture that differs from what the window shows is sent to it; the window then shows
// exactly the frame, the scene as a picture box composes it whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <memory>

#include "app/form1.h"
#include "counting_library.h"
#include "manual_clock.h"
#include "presentation/frame_renderer.h"
#include "temp_config.h"
#include "window_pixels.h"

namespace app {
namespace {

// The forms run time is the one form1_test.cpp registers for the whole program.

// Stage 1 has its goals at (1, 1) and (4, 4); stage 2 at (2, 2).
constexpr char kStages[] =
    "[ringshift]\r\nmax_number=2\r\n"
    "[puzzle_no.1]\r\ndata_no.1=10000\r\ndata_no.4=00010\r\nclear_count=9\r\n"
    "[puzzle_no.2]\r\ndata_no.2=01000\r\nclear_count=3\r\n";

constexpr int kCell = 46;
QRect CellRect(int row, int column) { return QRect(61 + kCell * (column - 1), 127 + kCell * (row - 1), kCell, kCell); }
QRect LeftLane(int position) { return QRect(0, 127 + kCell * position, kCell, kCell); }

class SceneFlushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.WriteSettings(kStages);
    window_ = forms::New<Form1>(library_, rnd_, clock_);
    window_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_->Window()));
    // One piece weeps on (1, 1); another stands on (3, 2); the selector is beside row 3.
    F().BoardCells.Fill(game::kFalse);
    F().BoardCells(1, 1) = game::kTrue;
    F().BoardCells(3, 2) = game::kTrue;
    F().CursorPos = 2;
    window_->Refresh();
    QCoreApplication::processEvents();
    recorder_ = std::make_unique<test_support::PaintRecorder>(window_->Picture1.Widget());
    shown_ = window_->Picture1.Snapshot();
  }
  void TearDown() override { window_->Unload(); }

  game::Form1Fields& F() { return window_->fields; }
  void Key(std::int16_t code) {
    std::int16_t key = code;
    window_->Form_KeyDown(key, 0);
  }
  // Lets the clock run on to the next tick that the window wakes for.
  void NextWake() { clock_.AdvanceTo(*clock_.NextAlarm()); }

  // The frame just composed went to the window only inside `allowed`, and not at all when it is
  // the frame before it; the window shows it.
  void ExpectShownThrough(const QRegion& allowed) {
    QCoreApplication::processEvents();
    const QRegion pushed = recorder_->Take();
    const QImage frame = window_->Picture1.Snapshot();
    EXPECT_EQ(pushed.isEmpty(), frame == shown_);
    const QRect outside = (pushed - allowed).boundingRect();
    EXPECT_TRUE(outside.isEmpty()) << "sent outside: " << outside.x() << "," << outside.y() << " " << outside.width()
                                   << "x" << outside.height();
    EXPECT_EQ(test_support::ShownPixels(window_->Picture1.Widget()), frame);
    shown_ = frame;
    ExpectTheSceneComposedAfresh();
  }

  // The frame is the scene drawn whole from the window's fields on the picture box of another
  // main window, which is never shown and has drawn nothing yet.
  void ExpectTheSceneComposedAfresh() {
    const auto other = forms::New<Form1>(library_, rnd_, clock_);
    other->Picture1.SetWidth(window_->Picture1.Width());
    other->Picture1.SetHeight(window_->Picture1.Height());
    PictureScene scene(other->Picture1);
    presentation::DrawScene(F(), scene, library_);
    EXPECT_EQ(window_->Picture1.Snapshot(), other->Picture1.Snapshot());
  }

  TempConfig config_;
  test_support::CountingLibrary library_;
  runtime::Rnd rnd_;
  test_support::ManualClock clock_;
  std::unique_ptr<Form1> window_;
  std::unique_ptr<test_support::PaintRecorder> recorder_;
  QImage shown_;  // the frame the window showed last
};

TEST_F(SceneFlushTest, AWeepingPieceSendsItsCellOnly) {
  for (int frame = 0; frame < 12; ++frame) {  // a whole cycle of its tears
    SCOPED_TRACE(frame);
    const long before = library_.frames;
    NextWake();
    ASSERT_EQ(library_.frames, before + 1);
    ExpectShownThrough(CellRect(1, 1));
  }
}

TEST_F(SceneFlushTest, AFrameThatChangesNothingSendsNothing) {
  const long before = library_.frames;
  window_->Refresh();
  QCoreApplication::processEvents();
  EXPECT_EQ(library_.frames, before + 1);
  EXPECT_EQ(recorder_->Take(), QRegion());
  EXPECT_EQ(test_support::ShownPixels(window_->Picture1.Widget()), window_->Picture1.Snapshot());
}

TEST_F(SceneFlushTest, TheSelectorSendsItsOldAndNewPlaces) {
  Key(39);  // one place clockwise: from beside row 3 to beside row 2
  ASSERT_EQ(F().CursorPos, 1);
  ExpectShownThrough(QRegion(LeftLane(2)) | LeftLane(1));
  Key(37);
  ExpectShownThrough(QRegion(LeftLane(1)) | LeftLane(2));
}

TEST_F(SceneFlushTest, AStageChangeRedrawsTheCaptionAndTheBoard) {
  window_->mnuStageStep_Click(0);
  ASSERT_EQ(F().StageNo, 2);
  QCoreApplication::processEvents();
  ExpectTheSceneComposedAfresh();
  for (int frame = 0; frame < 4; ++frame) {
    NextWake();
    QCoreApplication::processEvents();
    ExpectTheSceneComposedAfresh();
  }
}

TEST_F(SceneFlushTest, ASlidingLineSendsItsBand) {
  // The piece on (1, 1) weeps on meanwhile.
  const QRegion allowed = QRegion(CellRect(3, 1) | CellRect(3, 5)) | CellRect(1, 1);
  Key(32);  // row 3 pushed right: the key's repaint draws the first step
  ExpectShownThrough(allowed);
  while (F().SlideLine != game::kNoSlide) {
    NextWake();
    ExpectShownThrough(allowed);
  }
  EXPECT_EQ(F().BoardCells(3, 3), game::kTrue);
}

}  // namespace
}  // namespace app
