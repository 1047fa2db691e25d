// What a form keeps behind its public face, and the run time's access to it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "forms/form.h"

class QEventLoop;
class QKeyEvent;
class QMenuBar;

namespace forms {

class CommandButton;
class Control;
class Timer;

namespace detail {

// The top-level Qt window of a form.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(Form& form);
  Form& OwnerForm() const { return form_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form& form_;
};

struct FormState {
  explicit FormState(Form& owner);
  ~FormState();

  Form& form;
  FormWindow* window;
  QWidget* client;
  QMenuBar* menuBar = nullptr;
  std::vector<Control*> controls;  // stacking order, bottom first
  std::vector<Timer*> timers;
  CommandButton* defaultButton = nullptr;
  CommandButton* cancelButton = nullptr;
  QEventLoop* modalLoop = nullptr;
  BorderStyle borderStyle = BorderStyle::kFixedSingle;
  Color backColor = 0xF0F0F0;
  bool controlBox = true;
  bool showInTaskbar = true;
  bool keyPreview = false;
  bool initialized = false;
  bool loaded = false;
  bool unloading = false;
  bool paintPending = false;
};

class FormAccess {
 public:
  static FormState& State(Form& form) { return *form.state_; }
  static void Initialize(Form& form);
  // The form whose window holds the widget, or null.
  static Form* FormOf(QWidget* widget);

  static void Attach(Control& control);
  static void Detach(Control& control);
  static void Restack(Form& form);
  static void Attach(Timer& timer);
  static void Detach(Timer& timer);
  // Starts or stops the form's timers as its load state asks.
  static void UpdateTimers(Form& form);
  static void SetDefault(CommandButton& button, bool on);
  static void SetCancel(CommandButton& button, bool on);
  static void Forget(CommandButton& button);

  // Unloads with the given mode; the program's end cannot be cancelled.
  static bool Unload(Form& form, std::int16_t mode);
  // Raises Paint from the event loop soon, once however often asked.
  static void SchedulePaint(Form& form);
  // Offers a key press to the form that holds the receiver: KeyDown, then the default and cancel
  // buttons and the help file. Returns whether the key was used up.
  static bool PreviewKeyPress(QWidget* receiver, QKeyEvent* event);
};

// The window that new dialogs and message boxes belong to.
QWidget* ActiveFormWindow();

}  // namespace detail
}  // namespace forms
