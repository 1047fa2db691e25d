// Forms: the top-level windows of a program, written as classes with event handlers.
//
// A form class derives from forms::Form, declares its controls as members (constructed with the
// form, in the order they stack: later ones lie above earlier ones of the same kind), sets its
// design properties in its constructor and overrides the events it handles:
//
//   class Form2 : public forms::Form {
//    public:
//     Form2() {
//       SetCaption("ステージクリア");
//       SetBorderStyle(forms::BorderStyle::kFixedToolWindow);
//       SetControlBox(false);
//       SetClientSize(234, 288);
//       SetPosition(221, 234);
//       Command1.SetDefault(true);
//       Command1.OnClick([this] { Command1_Click(); });
//     }
//    private:
//     void Form_Load() override;
//     void Command1_Click();
//     forms::Image Image1{*this};          // first: lies under the label
//     forms::Label Label1{*this};
//     forms::TextBox Text1{*this};
//     forms::CommandButton Command1{*this};
//   };
//
//   auto dialog = forms::New<Form2>();     // raises Initialize
//   dialog->ShowModal();                   // Load, show, wait until the dialog unloads itself
//   dialog.reset();                        // release
//
// Every event is raised on the one user-interface thread, one at a time. A form needs a running
// forms::Runtime (runtime.h) before it is constructed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/basics.h"

class QImage;
class QWidget;

namespace forms {

class Form;

namespace detail {
struct FormState;
class FormAccess;
// Raises Initialize unless it has been raised already.
void InitializeForm(Form& form);
}  // namespace detail

// Window frames. All of them have a fixed size and no minimise or maximise button.
enum class BorderStyle {
  kFixedSingle,      // a main window: caption, system menu and close button
  kFixedDialog,      // a dialog frame
  kFixedToolWindow,  // a small caption bar; never in the task bar
};

// Why a form is being unloaded: the UnloadMode argument of QueryUnload.
constexpr std::int16_t kUnloadFromControlMenu = 0;  // the close button or the system menu
constexpr std::int16_t kUnloadFromCode = 1;         // Form::Unload
constexpr std::int16_t kUnloadFromAppEnd = 2;       // the program is ending; cannot be cancelled

class Form {
 public:
  Form();
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Design properties; they may also change while the form is shown.
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetBorderStyle(BorderStyle style);
  BorderStyle GetBorderStyle() const;
  // Without a control box the window has no close button and no system menu.
  void SetControlBox(bool present);
  void SetShowInTaskbar(bool shown);
  void SetIcon(const QImage& icon);
  // The client area in pixels, below the menu bar; the window has exactly this inner size.
  void SetClientSize(int width, int height);
  int ScaleWidth() const;
  int ScaleHeight() const;
  // The screen position of the window's outer top-left corner, in pixels.
  void SetPosition(int left, int top);
  int Left() const;
  int Top() const;
  // The background of the client area; 0xF0F0F0 unless set.
  void SetBackColor(Color color);
  Color BackColor() const;
  // With key preview on, KeyDown of the form sees every key first, whichever control has the
  // focus. Without it, KeyDown sees only keys that no control takes.
  void SetKeyPreview(bool on);
  bool KeyPreview() const;

  // Life. Load raises Initialize (when it has not been raised yet) and then Load, once per load;
  // Show and ShowModal load the form when it is not loaded. Load and Unload may run from inside the
  // form's own handlers.
  void Load();
  void Show();
  // Shows the form modal to the whole program and runs an event loop until the form is unloaded
  // or hidden; the caller's stack waits meanwhile. Other forms keep painting and their timers keep
  // ticking, but take no input.
  void ShowModal();
  void Hide();
  // Raises QueryUnload and then Unload (mode kUnloadFromCode); either handler may cancel. Returns
  // whether the form is unloaded. The window disappears, its timers stop and a modal show of it
  // returns; the object and its controls stay as they are, so a later Load raises Load again.
  // When the start-up form unloads, the program's event loop ends.
  bool Unload();
  // Runs the Paint handler at once, before returning, when the form is visible, then repaints the
  // client area: picture boxes show what changed in their images, the rest is painted anew.
  void Refresh();
  bool IsLoaded() const;
  bool IsVisible() const;

  // The Qt window and its client area, for the run time's own use and for tests (grab).
  QWidget* Window() const;
  QWidget* ClientArea() const;

 protected:
  // Events. Initialize comes first and once per object; Load before the form is first shown;
  // Paint after the window is shown or uncovered and on every Refresh; QueryUnload and Unload
  // before every unload, in that order, each exactly once per unload. Setting Cancel to a non-zero
  // value keeps the form loaded, except when the program is ending. Setting KeyCode to 0 in KeyDown
  // swallows the key.
  virtual void Form_Initialize() {}
  virtual void Form_Load() {}
  virtual void Form_Paint() {}
  virtual void Form_KeyDown(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/) {}
  virtual void Form_QueryUnload(std::int16_t& /*Cancel*/, std::int16_t /*UnloadMode*/) {}
  virtual void Form_Unload(std::int16_t& /*Cancel*/) {}

 private:
  friend class detail::FormAccess;
  std::unique_ptr<detail::FormState> state_;
};

// Creates a form and raises its Initialize event, as creating a form object does.
template <class FormClass, class... Args>
std::unique_ptr<FormClass> New(Args&&... args) {
  auto form = std::make_unique<FormClass>(static_cast<Args&&>(args)...);
  detail::InitializeForm(*form);
  return form;
}

}  // namespace forms
