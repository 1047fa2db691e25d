// The run time that every forms test shares, and a form that records its events.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "forms_runtime.h"

namespace forms_test {

inline forms::Runtime& TestRuntime() { return test_support::FormsRuntimeEnvironment::Get(); }

using FormsTest = ::testing::Test;

// Runs the event loop until the condition holds or two seconds have passed.
inline bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 2000); }

// Shows the form and waits until its window is active, as a user's window would be.
inline void ShowActive(forms::Form& form) {
  form.Show();
  form.Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
}

class RecordingForm : public forms::Form {
 public:
  std::vector<std::string> events;
  // A copy of the events that outlives the form, when set.
  std::vector<std::string>* mirror = nullptr;
  std::vector<std::int16_t> keyCodes;
  std::vector<std::int16_t> shifts;
  std::int16_t cancelQuery = 0;
  std::int16_t cancelUnload = 0;
  bool swallowKeys = false;
  std::function<void()> onLoad;
  std::function<void()> onPaint;

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // The position of the first such event, or -1.
  int IndexOf(const std::string& event) const {
    const auto found = std::find(events.begin(), events.end(), event);
    return found == events.end() ? -1 : static_cast<int>(found - events.begin());
  }

 protected:
  void Record(const std::string& event) {
    events.push_back(event);
    if (mirror != nullptr) mirror->push_back(event);
  }
  void Form_Initialize() override { Record("Initialize"); }
  void Form_Load() override {
    Record("Load");
    if (onLoad) onLoad();
  }
  void Form_Paint() override {
    Record("Paint");
    if (onPaint) onPaint();
  }
  void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override {
    keyCodes.push_back(KeyCode);
    shifts.push_back(Shift);
    if (swallowKeys) KeyCode = 0;
  }
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override {
    Record("QueryUnload " + std::to_string(UnloadMode));
    Cancel = cancelQuery;
  }
  void Form_Unload(std::int16_t& Cancel) override {
    Record("Unload");
    Cancel = cancelUnload;
  }
};

}  // namespace forms_test
