// The main window's clock economy: the timer wakes the window only for ticks that can change
// something, and every event first runs the ticks that fell due. Driven by the same timed script of
// input, once so and once by a plain clock that ticks every 20 ms, the window must end every step
// with the same fields and compose the same frames in the same order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "counting_library.h"
#include "manual_clock.h"
#include "temp_config.h"

namespace app {
namespace {

// The forms run time is the one form1_test.cpp registers for the whole program.
using std::chrono::milliseconds;

constexpr int kTickMs = 20;
// Stage 1 has its goals at (1, 1) and (3, 3); stage 2 at (1, 1), (1, 2) and (2, 2).
constexpr char kStages[] =
    "[ringshift]\r\nmax_number=2\r\n"
    "[puzzle_no.1]\r\ndata_no.1=10000\r\ndata_no.3=00100\r\nclear_count=9\r\nname=Old Hand\r\n"
    "[puzzle_no.2]\r\ndata_no.1=11000\r\ndata_no.2=01000\r\nclear_count=9\r\n";

// Every frame the window composes, kept as a digest of its pixels.
class FrameRecorder : public test_support::CountingLibrary {
 public:
  Form1* window = nullptr;
  std::vector<std::size_t> frames;
  std::int32_t EndDraw(std::int16_t hdc) override {
    const QImage frame = window->Picture1.Snapshot();
    frames.push_back(std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(frame.constBits()),
                                                                    static_cast<std::size_t>(frame.sizeInBytes()))));
    return CountingLibrary::EndDraw(hdc);
  }
};

// What one run of the script leaves behind.
struct Trace {
  std::vector<std::string> steps;
  std::vector<game::Form1Fields> fields;  // after each step
  std::vector<std::size_t> frames;
  std::string settings;
  long ticks = 0;  // ticks the plain clock gave, wake-ups the economy's timer rang
};

// How time passes in one run: `RunUntil` brings the window's clock to a moment; `Pass` lets time
// go by inside a modal dialog.
class Timing {
 public:
  virtual ~Timing() = default;
  virtual void RunUntil(long ms) = 0;
  virtual void PassInDialog(long ms) = 0;
  virtual long Now() const = 0;
  virtual long Ticks() const = 0;
};

// A tick every 20 ms, given by the test, the count starting again when the stage-clear dialog
// closes and the timer is enabled again.
class PlainTiming : public Timing {
 public:
  explicit PlainTiming(Form1& window) : window_(window) {}
  void RunUntil(long ms) override {
    while (next_ <= ms) {
      now_ = next_;
      next_ += kTickMs;
      ++ticks_;
      const bool cleared = window_.fields.Cleared == game::kTrue;
      window_.Timer1_Timer();
      if (cleared && window_.fields.Cleared != game::kTrue) next_ = now_ + kTickMs;  // the dialog ran
    }
    now_ = std::max(now_, ms);
  }
  void PassInDialog(long ms) override {
    if (window_.StageClearDialog() != nullptr) {
      now_ += ms;  // the clock stands still
    } else {
      RunUntil(now_ + ms);
    }
  }
  long Now() const override { return now_; }
  long Ticks() const override { return ticks_; }

 private:
  Form1& window_;
  long now_ = 0;
  long next_ = kTickMs;
  long ticks_ = 0;
};

// The window's own sparse timer on a clock moved by hand.
class EconomicalTiming : public Timing {
 public:
  explicit EconomicalTiming(test_support::ManualClock& clock) : clock_(clock) {}
  void RunUntil(long ms) override { clock_.AdvanceTo(milliseconds(ms)); }
  void PassInDialog(long ms) override { clock_.Advance(milliseconds(ms)); }
  long Now() const override {
    return static_cast<long>(std::chrono::duration_cast<milliseconds>(clock_.Now()).count());
  }
  long Ticks() const override { return clock_.Rings(); }

 private:
  test_support::ManualClock& clock_;
};

// Closes the dialogs of the script from inside their modal loops, after letting time pass there:
// the stage-clear dialog with a name typed, the about box with its close button.
class DialogCloser {
 public:
  DialogCloser(Form1& window, Timing& timing) {
    watch_.setInterval(0);
    QObject::connect(&watch_, &QTimer::timeout, [&window, &timing] {
      if (dialogs::Form2* dialog = window.StageClearDialog()) {
        timing.PassInDialog(480);
        dialog->Text1.SetText("Sleeper");
        dialog->Command1.Click();
      } else if (QWidget* modal = QApplication::activeModalWidget()) {
        timing.PassInDialog(230);  // the clock keeps running under the about box
        modal->close();
      }
    });
    watch_.start();
  }

 private:
  QTimer watch_;
};

struct Step {
  long atMs;
  std::string name;
  std::function<void(Form1&)> act;
};

void Key(Form1& window, std::int16_t code) {
  std::int16_t key = code;
  window.Form_KeyDown(key, 0);
}

std::vector<Step> Script() {
  return {
      // One piece weeps on (1, 1); the one on (3, 2) is a push away from the goal at (3, 3).
      {0, "arranged",
       [](Form1& w) {
         w.fields.BoardCells.Fill(game::kFalse);
         w.fields.BoardCells(1, 1) = game::kTrue;
         w.fields.BoardCells(3, 2) = game::kTrue;
         w.fields.CursorPos = 2;
         w.Form_Paint();
       }},
      {35, "right", [](Form1& w) { Key(w, 39); }},
      {95, "left", [](Form1& w) { Key(w, 37); }},
      {150, "paint", [](Form1& w) { w.Form_Paint(); }},
      {263, "click beside the buttons", [](Form1& w) { w.Picture1_MouseUp(1, 0, 200, 200); }},
      {333, "space", [](Form1& w) { Key(w, 32); }},
      {341, "paint during the slide", [](Form1& w) { w.Form_Paint(); }},
      // The slide commits on the ticks, the clear's dialog opens on a third tick and stays 480 ms.
      {1400, "back one stage", [](Form1& w) { w.mnuStageStep_Click(1); }},
      {1413, "ten forward", [](Form1& w) { w.mnuStageStep2_Click(0); }},
      {1502, "left", [](Form1& w) { Key(w, 37); }},
      {1617, "about box", [](Form1& w) { w.mnuAbout_Click(); }},
      {2008, "stage button forward", [](Form1& w) { w.Picture1_MouseUp(1, 0, 308, 28); }},
      {9011, "right after a long wait", [](Form1& w) { Key(w, 39); }},
      {9107, "space", [](Form1& w) { Key(w, 32); }},
      {9500, "the end", [](Form1&) {}},
  };
}

Trace RunScript(bool economical) {
  TempConfig config;
  config.WriteSettings(kStages);
  test_support::ManualClock clock;
  FrameRecorder library;
  runtime::Rnd rnd;
  auto window = forms::New<Form1>(library, rnd, clock);
  library.window = window.get();
  window->Load();  // not shown: every paint is the script's
  PlainTiming plain(*window);
  EconomicalTiming economy(clock);
  Timing& timing = economical ? static_cast<Timing&>(economy) : plain;
  const DialogCloser closer(*window, timing);

  Trace trace;
  for (const Step& step : Script()) {
    timing.RunUntil(step.atMs);
    EXPECT_LE(timing.Now(), step.atMs) << step.name << ": the script's steps come too close";
    step.act(*window);
    trace.steps.push_back(step.name);
    trace.fields.push_back(window->fields);
  }
  trace.frames = library.frames;
  trace.settings = config.ReadSettings();
  trace.ticks = timing.Ticks();
  window->Unload();
  return trace;
}

TEST(ClockEconomy, TheEconomicalClockGivesWhatAPlainTwentyMillisecondClockGives) {
  const Trace plain = RunScript(false);
  const Trace economical = RunScript(true);

  ASSERT_EQ(plain.steps.size(), economical.steps.size());
  for (std::size_t i = 0; i < plain.steps.size(); ++i) {
    SCOPED_TRACE("after " + plain.steps[i]);
    EXPECT_EQ(economical.fields[i].TickCount, plain.fields[i].TickCount);
    EXPECT_EQ(economical.fields[i].StageNo, plain.fields[i].StageNo);
    EXPECT_TRUE(economical.fields[i] == plain.fields[i]);
  }
  EXPECT_EQ(economical.frames, plain.frames);
  EXPECT_EQ(economical.settings, plain.settings);

  // The script did what it is for: a clear with its record, stage changes, weeping.
  EXPECT_NE(plain.settings.find("name=Sleeper"), std::string::npos) << plain.settings;
  EXPECT_GT(plain.frames.size(), 100u);
  // And the economy slept through most ticks.
  EXPECT_GT(plain.ticks, 450);
  EXPECT_LT(economical.ticks, plain.ticks / 2);
}

// After the process could not run for an hour, the window does not draw the 60 000 frames it
// missed: it runs a second's worth and drops the rest, as a timer that cannot keep up does.
TEST(ClockEconomy, AStallIsNotCaughtUpFrameByFrame) {
  TempConfig config;
  config.WriteSettings(kStages);
  test_support::ManualClock clock;
  test_support::CountingLibrary library;
  runtime::Rnd rnd;
  auto window = forms::New<Form1>(library, rnd, clock);
  window->Load();
  window->fields.BoardCells.Fill(game::kFalse);
  window->fields.BoardCells(1, 1) = game::kTrue;  // weeps: a frame every third tick
  window->Form_Paint();
  clock.Advance(milliseconds(200));
  const long before = library.frames;

  clock.Jump(std::chrono::hours(1));
  window->Form_Paint();
  EXPECT_GE(library.frames - before, 10);
  EXPECT_LE(library.frames - before, 51);  // the busy ticks caught up, and the paint's own frame
  // And the clock goes on from now.
  ASSERT_TRUE(clock.NextAlarm().has_value());
  EXPECT_LE(*clock.NextAlarm() - clock.Now(), milliseconds(3 * kTickMs));
  window->Unload();
}

}  // namespace
}  // namespace app
