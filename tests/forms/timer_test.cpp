// The timer ticks while it is enabled on a loaded form, and only then.
#include <QElapsedTimer>
#include <chrono>
#include <vector>

#include "forms_fixture.h"
#include "manual_clock.h"

namespace forms_test {
namespace {

class TimerForm : public forms::Form {
 public:
  forms::Timer Timer1;
  int ticks = 0;
  explicit TimerForm(forms::Clock& clock = forms::SystemClock()) : Timer1(*this, clock) {
    Timer1.SetInterval(20);
    Timer1.OnTimer([this] { ++ticks; });
  }
};

using TimerTest = FormsTest;

TEST_F(TimerTest, TicksOnlyWhileEnabledOnALoadedForm) {
  TimerForm form;
  QTest::qWait(100);
  EXPECT_EQ(form.ticks, 0);  // not loaded yet

  form.Load();
  ASSERT_TRUE(WaitFor([&] { return form.ticks >= 3; }));

  form.Timer1.SetEnabled(false);
  EXPECT_FALSE(form.Timer1.Enabled());
  const int stopped = form.ticks;
  QTest::qWait(120);
  EXPECT_EQ(form.ticks, stopped);

  form.Timer1.SetEnabled(true);
  ASSERT_TRUE(WaitFor([&] { return form.ticks >= stopped + 3; }));

  form.Unload();
  const int unloaded = form.ticks;
  QTest::qWait(120);
  EXPECT_EQ(form.ticks, unloaded);
}

TEST_F(TimerTest, AHandlerThatDisablesItsTimerGetsNoFurtherTicks) {
  TimerForm form;
  form.Timer1.OnTimer([&] {
    ++form.ticks;
    form.Timer1.SetEnabled(false);
  });
  form.Load();
  ASSERT_TRUE(WaitFor([&] { return form.ticks == 1; }));
  QTest::qWait(120);
  EXPECT_EQ(form.ticks, 1);
  form.Unload();
}

TEST_F(TimerTest, AnIntervalOfZeroStopsTheTimer) {
  TimerForm form;
  form.Timer1.SetInterval(0);
  form.Load();
  QTest::qWait(100);
  EXPECT_EQ(form.ticks, 0);
  form.Unload();
}

using std::chrono::milliseconds;

// A clock moved by hand: the ticks fall due every 20 ms from the load on.
class ClockedTimerTest : public FormsTest {
 protected:
  test_support::ManualClock clock_;
  TimerForm form_{clock_};
};

TEST_F(ClockedTimerTest, ALateTickComesOnceAndTheCountKeepsItsPace) {
  form_.Load();
  clock_.AdvanceTo(milliseconds(59));
  EXPECT_EQ(form_.ticks, 2);
  clock_.Jump(milliseconds(100));  // the program could not run meanwhile
  clock_.Advance(milliseconds(0));
  EXPECT_EQ(form_.ticks, 3);
  clock_.AdvanceTo(milliseconds(180));  // ticks 8 and 9 of the count
  EXPECT_EQ(form_.ticks, 5);
  form_.Unload();
}

TEST_F(ClockedTimerTest, ASparseTimerWakesOnlyForTheTickItAskedForAndCountsTheRest) {
  form_.Timer1.SetSparse(true);
  std::vector<std::int64_t> dueAtWake;
  form_.Timer1.OnTimer([&] { dueAtWake.push_back(form_.Timer1.DueTicks()); });
  form_.Timer1.WakeAfter(3);  // kept until the count starts
  form_.Load();
  EXPECT_EQ(form_.Timer1.DueTicks(), 0);
  clock_.AdvanceTo(milliseconds(59));
  EXPECT_TRUE(dueAtWake.empty());
  EXPECT_EQ(form_.Timer1.DueTicks(), 2);
  clock_.AdvanceTo(milliseconds(60));
  EXPECT_EQ(dueAtWake, std::vector<std::int64_t>{3});
  clock_.AdvanceTo(milliseconds(200));
  EXPECT_EQ(dueAtWake.size(), 1u);  // a wish is good for one wake

  form_.Timer1.TakeTicks(4);
  EXPECT_EQ(form_.Timer1.DueTicks(), 6);
  form_.Timer1.WakeAfter(7);  // the 7th after the last taken: tick 11, at 220 ms
  clock_.AdvanceTo(milliseconds(219));
  EXPECT_EQ(dueAtWake.size(), 1u);
  clock_.AdvanceTo(milliseconds(221));
  EXPECT_EQ(dueAtWake, (std::vector<std::int64_t>{3, 7}));
  form_.Timer1.TakeTicks(100);  // only the due ones
  EXPECT_EQ(form_.Timer1.DueTicks(), 0);

  form_.Timer1.WakeAfter(0);
  clock_.Advance(std::chrono::hours(1));
  EXPECT_EQ(dueAtWake.size(), 2u);
  EXPECT_EQ(form_.Timer1.DueTicks(), 3600 * 50);
  EXPECT_EQ(clock_.NextAlarm(), std::nullopt);

  // Enabling again starts the count from zero, and the wish counts from there.
  form_.Timer1.SetEnabled(false);
  EXPECT_EQ(form_.Timer1.DueTicks(), 0);
  form_.Timer1.WakeAfter(2);
  EXPECT_EQ(clock_.NextAlarm(), std::nullopt);
  form_.Timer1.SetEnabled(true);
  EXPECT_EQ(clock_.NextAlarm(), clock_.Now() + milliseconds(40));
  form_.Unload();
  EXPECT_EQ(clock_.NextAlarm(), std::nullopt);
}

}  // namespace
}  // namespace forms_test
