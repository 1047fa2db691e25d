#include "forms/timer.h"

#include <QTimer>
#include <algorithm>

#include "form_state.h"

namespace forms {

Timer::Timer(Form& form) : form_(form), timer_(new QTimer(form.Window())) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (tick_) tick_();
  });
  detail::FormAccess::Attach(*this);
}

Timer::~Timer() {
  detail::FormAccess::Detach(*this);
  delete timer_;
}

void Timer::SetInterval(int milliseconds) {
  interval_ = std::max(milliseconds, 0);
  timer_->stop();
  Update();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  timer_->stop();
  Update();
}

void Timer::OnTimer(std::function<void()> handler) { tick_ = std::move(handler); }

void Timer::Update() {
  if (!enabled_ || interval_ == 0 || !form_.IsLoaded()) {
    timer_->stop();
  } else if (!timer_->isActive()) {
    timer_->start(interval_);
  }
}

}  // namespace forms
