#include "forms/clock.h"

#include <QTimer>
#include <algorithm>

namespace forms {
namespace {

class SystemAlarm final : public Clock::Alarm {
 public:
  SystemAlarm(const Clock& clock, std::function<void()> ring) : clock_(clock) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(ring));
  }

  void Set(Clock::Time at) override {
    // Rounded up, so that the alarm never rings before its time.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(at - clock_.Now());
    timer_.start(std::max(wait, std::chrono::milliseconds(0)));
  }
  void Cancel() override { timer_.stop(); }

 private:
  const Clock& clock_;
  QTimer timer_;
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
