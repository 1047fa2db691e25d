// The timer: raises its Timer event every Interval milliseconds while it is enabled and its form is
// loaded. Ticks that fall due while a handler runs are not queued up; a program counts ticks, not
// time.
#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace forms {

class Form;
namespace detail {
class FormAccess;
}

class Timer {
 public:
  explicit Timer(Form& form);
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

 private:
  friend class detail::FormAccess;
  // Runs exactly while enabled, with an interval, on a loaded form.
  void Update();
  Form& form_;
  QTimer* timer_;
  int interval_ = 0;
  bool enabled_ = true;
  std::function<void()> tick_;
};

}  // namespace forms
