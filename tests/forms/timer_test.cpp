// The timer ticks while it is enabled on a loaded form, and only then.
#include <QElapsedTimer>

#include "forms_fixture.h"

namespace forms_test {
namespace {

class TimerForm : public forms::Form {
 public:
  forms::Timer Timer1{*this};
  int ticks = 0;
  TimerForm() {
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

}  // namespace
}  // namespace forms_test
