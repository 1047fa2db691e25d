// The timer: raises its Timer event every Interval milliseconds while it is enabled and its form is
// loaded. Ticks that fall due while a handler runs are not queued up; a program counts ticks, not
// time.
//
// Ticks fall due every Interval from the moment the timer starts counting: when its form loads,
// when it is enabled again and when its interval is set. A program that knows which of its ticks
// can matter may make the timer sparse: it then takes the ticks that fell due itself, whenever it
// likes (TakeTicks), and the Timer event only wakes it for the one tick it asked for (WakeAfter),
// so that a program with nothing to do sleeps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/clock.h"

namespace forms {

class Form;
namespace detail {
class FormAccess;
}

class Timer {
 public:
  explicit Timer(Form& form, Clock& clock = SystemClock());
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // 0 (the default) stops the timer. Setting a new interval starts the count again.
  void SetInterval(int milliseconds);
  int Interval() const { return interval_; }
  // Enabled unless set otherwise. Enabling a disabled timer starts the count from zero.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  void OnTimer(std::function<void()> handler);

  // Off unless set: the Timer event comes for every tick.
  void SetSparse(bool sparse);
  // Sparse: the Timer event comes once, for the `ticks`-th tick after the last one taken, and for
  // no other tick; 0 asks for none. A restart of the count keeps the wish, counted from the start.
  void WakeAfter(std::int64_t ticks);
  // Sparse: the ticks that have fallen due and are not taken yet; 0 while the timer stands still.
  std::int64_t DueTicks() const;
  // Sparse: takes that many of the due ticks (never more than are due).
  void TakeTicks(std::int64_t ticks);

 private:
  friend class detail::FormAccess;
  // Counts exactly while enabled, with an interval, on a loaded form.
  void Update();
  // The ticks that have fallen due since the count started.
  std::int64_t TicksSinceStart() const;
  // Sets the alarm for the next tick that raises the event, or cancels it.
  void Arm();
  void Ring();

  Form& form_;
  Clock& clock_;
  std::unique_ptr<Clock::Alarm> alarm_;
  int interval_ = 0;
  bool enabled_ = true;
  bool counting_ = false;
  bool sparse_ = false;
  Clock::Time start_{};
  std::int64_t taken_ = 0;
  std::int64_t wakeAfter_ = 0;
  std::function<void()> tick_;
};

}  // namespace forms
