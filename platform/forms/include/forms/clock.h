// The time that timers count by, and the alarms they wait on. The run time's own clock is the
// system's monotonic clock, whose alarms the event loop keeps to the millisecond; a test can hand
// its forms a clock whose time it moves by hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace forms {

class Clock {
 public:
  // Since some fixed moment; it never goes back.
  using Time = std::chrono::nanoseconds;

  // One call pending at most: setting the alarm again moves it.
  class Alarm {
   public:
    virtual ~Alarm() = default;
    // Rings (calls the handler it was made with) from the event loop once `at` has come, at once
    // when it has passed already.
    virtual void Set(Time at) = 0;
    virtual void Cancel() = 0;
  };

  virtual ~Clock() = default;
  virtual Time Now() const = 0;
  virtual std::unique_ptr<Alarm> NewAlarm(std::function<void()> ring) = 0;
};

// The system's monotonic clock. Its alarms need the forms run time.
Clock& SystemClock();

}  // namespace forms
