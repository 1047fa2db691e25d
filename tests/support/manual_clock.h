// A clock for the forms' timers whose time the test moves by hand: nothing rings by itself, and
// Advance rings every alarm that falls due on the way, in the order of their times, with the
// clock standing at each alarm's time while it rings.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forms/clock.h"

namespace test_support {

class ManualClock : public forms::Clock {
 public:
  Time Now() const override { return now_; }

  std::unique_ptr<Alarm> NewAlarm(std::function<void()> ring) override {
    return std::make_unique<ManualAlarm>(*this, std::move(ring));
  }

  // Moves the time on to `to`, ringing the alarms due by then; never back. An alarm may advance
  // the clock itself while it rings (a modal dialog that stays open a while).
  void AdvanceTo(Time to) {
    while (ManualAlarm* next = Earliest()) {
      if (*next->at > to) break;
      now_ = std::max(now_, *next->at);
      next->at.reset();
      ++rings_;
      next->ring();
    }
    now_ = std::max(now_, to);
  }
  void Advance(Time by) { AdvanceTo(now_ + by); }
  // Moves the time on without ringing anything, as when the process was stopped.
  void Jump(Time by) { now_ += by; }

  // How many alarms have rung: how often the program was woken.
  long Rings() const { return rings_; }

  // The time of the earliest alarm set, if any.
  std::optional<Time> NextAlarm() const {
    const ManualAlarm* next = Earliest();
    return next != nullptr ? next->at : std::nullopt;
  }

 private:
  struct ManualAlarm final : Alarm {
    ManualAlarm(ManualClock& owner, std::function<void()> handler) : clock(owner), ring(std::move(handler)) {
      clock.alarms_.push_back(this);
    }
    ~ManualAlarm() override { std::erase(clock.alarms_, this); }
    void Set(Time time) override { at = std::max(time, clock.now_); }
    void Cancel() override { at.reset(); }

    ManualClock& clock;
    std::function<void()> ring;
    std::optional<Time> at;
  };

  ManualAlarm* Earliest() const {
    ManualAlarm* earliest = nullptr;
    for (ManualAlarm* alarm : alarms_)
      if (alarm->at && (earliest == nullptr || *alarm->at < *earliest->at)) earliest = alarm;
    return earliest;
  }

  Time now_{};
  long rings_ = 0;
  std::vector<ManualAlarm*> alarms_;
};

}  // namespace test_support
