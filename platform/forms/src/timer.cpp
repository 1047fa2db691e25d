/*
 * Calls a handler as interval-long ticks pass, counted from when counting began and waited for
 * through one alarm of the given clock. Regular timers ring once per tick; sparse ones ring only
 * after the ticks asked for with WakeAfter. DueTicks and TakeTicks let the owner consume passed
 * ticks.
 */
#include "forms/timer.h"

#include <algorithm>

#include "form_state.h"

namespace forms {

Timer::Timer(Form& form, Clock& clock) : form_(form), clock_(clock), alarm_(clock.NewAlarm([this] { Ring(); })) {
  detail::FormAccess::Attach(*this);
}

Timer::~Timer() { detail::FormAccess::Detach(*this); }

// Negative becomes 0, which stops the timer; clearing counting_ makes Update restart the count
// from now.
void Timer::SetInterval(int milliseconds) {
  interval_ = std::max(milliseconds, 0);
  counting_ = false;
  Update();
}

void Timer::SetEnabled(bool enabled) {
  // Enabling an enabled timer keeps its count running.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  counting_ = false;
  Update();
}

void Timer::OnTimer(std::function<void()> handler) { tick_ = std::move(handler); }

void Timer::SetSparse(bool sparse) {
  sparse_ = sparse;
  Arm();
}

void Timer::WakeAfter(std::int64_t ticks) {
  wakeAfter_ = std::max<std::int64_t>(ticks, 0);
  Arm();
}

// Interval 100, 350 ms since start and 1 taken give 3 − 1 = 2.
std::int64_t Timer::DueTicks() const { return counting_ ? TicksSinceStart() - taken_ : 0; }

void Timer::TakeTicks(std::int64_t ticks) { taken_ += std::clamp<std::int64_t>(ticks, 0, DueTicks()); }

void Timer::Update() {
  if (!enabled_ || interval_ == 0 || !form_.IsLoaded()) {
    counting_ = false;
    alarm_->Cancel();
  } else if (!counting_) {
    counting_ = true;
    start_ = clock_.Now();
    taken_ = 0;
    Arm();
  }
}

// Whole intervals only; interval_ is nonzero whenever counting_ holds.
std::int64_t Timer::TicksSinceStart() const { return (clock_.Now() - start_) / std::chrono::milliseconds(interval_); }

void Timer::Arm() {
  // The tick to wake at, counted from start_; 0 means none. WakeAfter(3) with 5 taken arms tick 8.
  const std::int64_t tick = sparse_ ? (wakeAfter_ > 0 ? taken_ + wakeAfter_ : 0) : taken_ + 1;
  if (!counting_ || tick == 0) {
    alarm_->Cancel();
    return;
  }
  alarm_->Set(start_ + tick * std::chrono::milliseconds(interval_));
}

void Timer::Ring() {
  if (!counting_) return;
  const std::int64_t due = TicksSinceStart();
  if (sparse_) {
    if (wakeAfter_ == 0) return;
    if (due < taken_ + wakeAfter_) return Arm();  // early
    wakeAfter_ = 0;                               // the handler asks for its next wake
  } else {
    if (due <= taken_) return Arm();
    // With 2 taken and 5 due, the handler runs once and the next alarm is tick 6.
    taken_ = due;  // a late tick comes once
  }
  if (tick_) tick_();
  // Sparse timers wait for the handler's own WakeAfter; Arm rechecks counting_ after whatever the
  // handler changed.
  if (!sparse_) Arm();
}

}  // namespace forms
