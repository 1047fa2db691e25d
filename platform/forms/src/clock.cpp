#include "forms/clock.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace forms {
namespace {

// A Qt timer that rings at its interval until the ring sets no new time: an alarm set again from
// its own ring for the time the timer rings next anyway (a program woken at a steady pace) goes on
// running, and the event loop's timer is neither stopped nor started again. Qt's precise timers
// keep their pace: each ring is due one interval after the last was due, not after it came.
class SystemAlarm final : public Clock::Alarm {
 public:
  SystemAlarm(const Clock& clock, std::function<void()> ring) : clock_(clock), ring_(std::move(ring)) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Ring(); });
  }

  void Set(Clock::Time at) override {
    const Clock::Time now = clock_.Now();
    setInRing_ = ringing_;
    // Running since its last ring, the timer rings next at `due_`: kept when that is `at`, or later
    // by less than the millisecond that rounding up gives.
    if (ringing_ && timer_.isActive() && due_ >= at && due_ - at < std::chrono::milliseconds(1)) return;
    // Rounded up, so that the alarm never rings before its time.
    const auto wait = std::max(std::chrono::ceil<std::chrono::milliseconds>(at - now), std::chrono::milliseconds(0));
    timer_.start(wait);
    due_ = now + wait;
  }
  void Cancel() override {
    setInRing_ = false;
    timer_.stop();
  }
  ~SystemAlarm() override {
    if (destroyedInRing_ != nullptr) *destroyedInRing_ = true;
  }
  SystemAlarm(const SystemAlarm&) = delete;
  SystemAlarm& operator=(const SystemAlarm&) = delete;

 private:
  void Ring() {
    // The event loop's next ring of the running timer: one interval after this one was due, or
    // after now when it came later than that.
    const Clock::Time now = clock_.Now(), interval = timer_.intervalAsDuration();
    due_ += interval;
    if (due_ < now) due_ = now + interval;
    // The ring may end the alarm's owner, and the alarm with it.
    bool destroyed = false;
    destroyedInRing_ = &destroyed;
    ringing_ = true;
    setInRing_ = false;
    ring_();
    if (destroyed) return;
    destroyedInRing_ = nullptr;
    ringing_ = false;
    if (!setInRing_) timer_.stop();
  }

  const Clock& clock_;
  std::function<void()> ring_;
  QTimer timer_;
  Clock::Time due_{};  // of the timer's next ring, while it runs
  bool ringing_ = false;
  bool setInRing_ = false;
  bool* destroyedInRing_ = nullptr;
};

class MonotonicClock final : public Clock {
 public:
  Time Now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
  std::unique_ptr<Alarm> NewAlarm(std::function<void()> ring) override {
    return std::make_unique<SystemAlarm>(*this, std::move(ring));
  }
};

}  // namespace

Clock& SystemClock() {
  static MonotonicClock clock;
  return clock;
}

}  // namespace forms
