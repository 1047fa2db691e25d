/*
 * Builds forms on Qt: each form's FormState holds its top-level FormWindow, a fixed-size client
 * area that parents the controls, the control and timer lists, the button roles and the flags.
 * Load raises Initialize once per form and Load once per load, and records the form among the run
 * time's loaded forms; Show and ShowModal load first. Unload raises QueryUnload and Unload, may be
 * cancelled except at the program's end, and then stops timers, hides the window, ends a modal
 * loop and ends the main loop when the start-up form goes. Paint comes from the event loop after
 * show and expose, at most once per pending request.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "form_state.h"
#include "forms/app.h"
#include "forms/command_button.h"
#include "forms/control.h"
#include "forms/picture_box.h"
#include "forms/timer.h"
#include "qt_values.h"
#include "runtime_state.h"
#include "virtual_keys.h"

namespace forms {
namespace detail {

// Tries Qt's active modal widget, then the active window, then the most recently loaded visible
// form; null when there is none.
QWidget* ActiveFormWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  const auto& loaded = TheRuntime().loadedForms;
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    if ((*it)->IsVisible()) return (*it)->Window();
  }
  return nullptr;
}

void InitializeForm(Form& form) { FormAccess::Initialize(form); }

FormWindow::FormWindow(Form& form) : form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window only goes away through the form's unload, which hides it. The answer tells Qt
  // whether the window closed: asked to quit, Qt closes one window after another and gives up at
  // the first that stays.
  event->setAccepted(FormAccess::Unload(form_, TheRuntime().appEnding ? kUnloadFromAppEnd : kUnloadFromControlMenu));
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show) {
    // The native window exists from the first show on, and may be replaced when flags change;
    // its expose events tell when the window was uncovered.
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
    // Paint is queued, so the program's handler runs from the event loop after the show has
    // finished.
    FormAccess::SchedulePaint(form_);
  }
  return QWidget::event(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    FormAccess::SchedulePaint(form_);
  }
  return QWidget::eventFilter(watched, event);
}

namespace {

void ApplyWindowFlags(FormState& state) {
  // CustomizeWindowHint drops the default decorations, so only the hints listed apply: a title
  // always, a system menu and close button only with a control box.
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (state.borderStyle) {
    case BorderStyle::kFixedSingle: flags |= state.showInTaskbar ? Qt::Window : Qt::Dialog; break;
    case BorderStyle::kFixedDialog: flags |= Qt::Dialog; break;
    case BorderStyle::kFixedToolWindow: flags |= Qt::Tool; break;
  }
  if (state.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // setWindowFlags hides a visible widget, so a window that was showing is shown again.
  const bool visible = state.window->isVisible();
  state.window->setWindowFlags(flags);
  if (visible) state.window->show();
}

void ApplyBackColor(FormState& state) {
  QPalette palette = state.client->palette();
  palette.setColor(QPalette::Window, ToQColor(state.backColor));
  state.client->setPalette(palette);
}

// Dialogs belong to the window that was active when they appeared: they stay above it and out of
// the task bar.
void SetOwnerWindow(FormState& state) {
  // Only a modeless single-border form in the task bar stays without an owner.
  if (state.borderStyle == BorderStyle::kFixedSingle && state.showInTaskbar &&
      state.window->windowModality() == Qt::NonModal) {
    return;
  }
  QWidget* owner = ActiveFormWindow();
  if (owner == nullptr || owner == state.window) return;
  // winId creates the native window now, so windowHandle is not null before the first show.
  state.window->winId();
  if (QWindow* native = state.window->windowHandle()) native->setTransientParent(owner->window()->windowHandle());
}

void ShowWindow(FormState& state) {
  SetOwnerWindow(state);
  state.window->show();
  state.window->raise();
  state.window->activateWindow();
}

}  // namespace

FormState::FormState(Form& owner) : form(owner), window(new FormWindow(owner)), client(new QWidget(window)) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window is exactly as large as its menu bar and client area, and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(client);
  client->setAutoFillBackground(true);
  // The client starts at 0 by 0 until SetClientSize; the fixed-size layout makes the window follow
  // it.
  client->setFixedSize(0, 0);
  ApplyBackColor(*this);
  ApplyWindowFlags(*this);
}

FormState::~FormState() { delete window; }

Form* FormAccess::FormOf(QWidget* widget) {
  auto* window = dynamic_cast<FormWindow*>(widget->window());
  return window != nullptr ? &window->OwnerForm() : nullptr;
}

void FormAccess::Initialize(Form& form) {
  FormState& state = *form.state_;
  // Initialize runs once per form object, not once per load.
  if (state.initialized) return;
  state.initialized = true;
  form.Form_Initialize();
}

void FormAccess::Attach(Control& control) {
  State(control.Owner()).controls.push_back(&control);
  Restack(control.Owner());
}

void FormAccess::Detach(Control& control) {
  auto& controls = State(control.Owner()).controls;
  controls.erase(std::remove(controls.begin(), controls.end(), &control), controls.end());
}

void FormAccess::Restack(Form& form) {
  // Graphic controls are raised first and windowed ones after, so every windowed control lies
  // above every graphic one; within a kind, later entries lie higher.
  for (const Control::Kind kind : {Control::Kind::kGraphic, Control::Kind::kWindowed}) {
    for (Control* control : State(form).controls) {
      if (control->GetKind() == kind) control->Widget()->raise();
    }
  }
}

void FormAccess::Attach(Timer& timer) { State(timer.form_).timers.push_back(&timer); }

void FormAccess::Detach(Timer& timer) {
  auto& timers = State(timer.form_).timers;
  timers.erase(std::remove(timers.begin(), timers.end(), &timer), timers.end());
}

void FormAccess::UpdateTimers(Form& form) {
  for (Timer* timer : State(form).timers) timer->Update();
}

void FormAccess::SetDefault(CommandButton& button, bool on) {
  // A reference to the role slot: turning on replaces any holder, turning off clears it only if
  // this button holds it.
  CommandButton*& role = State(button.Owner()).defaultButton;
  if (on) {
    role = &button;
  } else if (role == &button) {
    role = nullptr;
  }
}

void FormAccess::SetCancel(CommandButton& button, bool on) {
  CommandButton*& role = State(button.Owner()).cancelButton;
  if (on) {
    role = &button;
  } else if (role == &button) {
    role = nullptr;
  }
}

void FormAccess::Forget(CommandButton& button) {
  SetDefault(button, false);
  SetCancel(button, false);
}

bool FormAccess::Unload(Form& form, std::int16_t mode) {
  FormState& state = *form.state_;
  if (!state.loaded) return true;
  // A nested unload from inside QueryUnload or Unload is refused, so each handler runs once.
  if (state.unloading) return false;
  state.unloading = true;
  const bool forced = mode == kUnloadFromAppEnd;
  std::int16_t cancel = 0;
  form.Form_QueryUnload(cancel, mode);
  // Example: from code, QueryUnload setting cancel to 1 skips Unload and the form stays loaded; at
  // the program's end Unload still runs with cancel reset, and its answer is ignored.
  if (cancel == 0 || forced) {
    cancel = 0;
    form.Form_Unload(cancel);
  }
  state.unloading = false;
  if (cancel != 0 && !forced) return false;

  // Marked unloaded before the timers are updated, since each timer counts only on a loaded form.
  state.loaded = false;
  state.paintPending = false;
  auto& loaded = TheRuntime().loadedForms;
  loaded.erase(std::remove(loaded.begin(), loaded.end(), &form), loaded.end());
  UpdateTimers(form);
  state.window->hide();
  if (state.modalLoop != nullptr) state.modalLoop->exit();
  // Only the start-up form ends the main loop, and only while that loop runs.
  if (TheRuntime().startupForm == &form && TheRuntime().mainLoopRunning) QCoreApplication::exit(0);
  return true;
}

void FormAccess::SchedulePaint(Form& form) {
  FormState& state = *form.state_;
  if (state.paintPending || !state.loaded) return;
  state.paintPending = true;
  QMetaObject::invokeMethod(
      state.window,
      [&form] {
        FormState& current = *form.state_;
        if (!current.paintPending) return;  // a Refresh has painted meanwhile
        current.paintPending = false;
        if (current.loaded && current.window->isVisible()) form.Form_Paint();
      },
      Qt::QueuedConnection);
}

bool FormAccess::PreviewKeyPress(QWidget* receiver, QKeyEvent* event) {
  Form* form = FormOf(receiver);
  if (form == nullptr) return false;
  FormState& state = *form->state_;
  if (!state.loaded) return false;
  const std::int16_t code = VirtualKeyOf(*event);
  if (code == 0) return false;
  const std::int16_t shift = ShiftStateOf(event->modifiers());

  // KeyDown goes to the form with KeyPreview on, or when the key was aimed at the form or its
  // client area rather than at a control.
  if (state.keyPreview || receiver == state.window || receiver == state.client) {
    // The guard notices a window destroyed by the handler, so the form's state is not read
    // afterwards.
    const QPointer<FormWindow> window = state.window;
    std::int16_t keyCode = code;
    form->Form_KeyDown(keyCode, shift);
    // A handler that zeroes the key code, or unloads the form, uses up the key.
    if (window.isNull() || !state.loaded || keyCode == 0) return true;
  }

  // Enter and Esc act only without Ctrl or Alt; Shift does not matter.
  const bool plain = (shift & (kCtrlMask | kAltMask)) == 0;
  auto usable = [](CommandButton* button) {
    return button != nullptr && button->Enabled() && button->Widget()->isVisible();
  };
  if (code == keys::kReturn && plain) {
    CommandButton* target = state.defaultButton;
    // A focused command button takes Enter in place of the default button.
    for (Control* control : state.controls) {
      if (control->Widget()->hasFocus()) {
        if (auto* focused = dynamic_cast<CommandButton*>(control)) target = focused;
      }
    }
    if (usable(target)) {
      target->Click();
      return true;
    }
  }
  if (code == keys::kEscape && plain && usable(state.cancelButton)) {
    state.cancelButton->Click();
    return true;
  }
  // F1 is used up only when a help file and a handler are both set; otherwise it passes on to Qt.
  if (code == keys::kF1 && shift == 0) return App().ShowHelp();
  return false;
}

}  // namespace detail

using detail::FormAccess;

Form::Form() : state_(std::make_unique<detail::FormState>(*this)) {}

// The form leaves the loaded list and the start-up slot, so the run time keeps no pointer to it;
// no unload events are raised here.
Form::~Form() {
  detail::RuntimeState& runtime = detail::TheRuntime();
  std::erase(runtime.loadedForms, this);
  if (runtime.startupForm == this) runtime.startupForm = nullptr;
}

void Form::SetCaption(const std::string& caption) { state_->window->setWindowTitle(detail::ToQString(caption)); }
std::string Form::Caption() const { return detail::FromQString(state_->window->windowTitle()); }

void Form::SetBorderStyle(BorderStyle style) {
  state_->borderStyle = style;
  detail::ApplyWindowFlags(*state_);
}
BorderStyle Form::GetBorderStyle() const { return state_->borderStyle; }

void Form::SetControlBox(bool present) {
  state_->controlBox = present;
  detail::ApplyWindowFlags(*state_);
}

void Form::SetShowInTaskbar(bool shown) {
  state_->showInTaskbar = shown;
  detail::ApplyWindowFlags(*state_);
}

void Form::SetIcon(const QImage& icon) { state_->window->setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

// The layout sizes the window around the client; ScaleWidth and ScaleHeight report the client
// alone.
void Form::SetClientSize(int width, int height) { state_->client->setFixedSize(width, height); }
int Form::ScaleWidth() const { return state_->client->width(); }
int Form::ScaleHeight() const { return state_->client->height(); }

void Form::SetPosition(int left, int top) { state_->window->move(left, top); }
int Form::Left() const { return state_->window->x(); }
int Form::Top() const { return state_->window->y(); }

void Form::SetBackColor(Color color) {
  state_->backColor = color;
  detail::ApplyBackColor(*state_);
}
Color Form::BackColor() const { return state_->backColor; }

void Form::SetKeyPreview(bool on) { state_->keyPreview = on; }
bool Form::KeyPreview() const { return state_->keyPreview; }

void Form::Load() {
  detail::InitializeForm(*this);
  detail::FormState& state = *state_;
  if (state.loaded) return;
  state.loaded = true;
  detail::TheRuntime().loadedForms.push_back(this);
  Form_Load();
  if (!state.loaded) return;  // the handler unloaded the form again
  // Timers start only after the Load handler returned, so no tick falls during it.
  FormAccess::UpdateTimers(*this);
}

void Form::Show() {
  Load();
  if (!state_->loaded) return;
  detail::ShowWindow(*state_);
}

void Form::ShowModal() {
  Load();
  detail::FormState& state = *state_;
  // A second ShowModal while the form's modal loop runs returns at once.
  if (!state.loaded || state.modalLoop != nullptr) return;
  // Modality takes effect when the window is shown.
  if (state.window->isVisible()) state.window->hide();
  state.window->setWindowModality(Qt::ApplicationModal);
  detail::ShowWindow(state);
  // The loop runs only if showing left the form loaded and visible; Unload or Hide exit it, and
  // DialogExec blocks this call until then.
  if (state.loaded && state.window->isVisible()) {
    QEventLoop loop;
    state.modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    state.modalLoop = nullptr;
  }
  // Modality is reset even when no loop ran, so a later Show is modeless.
  state.window->setWindowModality(Qt::NonModal);
}

void Form::Hide() {
  state_->window->hide();
  if (state_->modalLoop != nullptr) state_->modalLoop->exit();
}

bool Form::Unload() { return FormAccess::Unload(*this, kUnloadFromCode); }

// Picture boxes show their own images, and only what changed in them; the rest of the client area
// is painted anew.
void Form::Refresh() {
  // Clears any queued Paint, which would only repeat this one.
  state_->paintPending = false;
  if (!IsVisible()) return;
  Form_Paint();
  QRegion rest(state_->client->rect());
  for (Control* control : state_->controls) {
    auto* picture = dynamic_cast<PictureBox*>(control);
    if (picture == nullptr || !picture->Widget()->isVisible()) continue;
    picture->Refresh();
    // Example: a 300 by 200 client with one visible 100 by 100 picture box at the origin has only
    // the L-shaped rest repainted.
    rest -= picture->Widget()->geometry();
  }
  if (!rest.isEmpty()) state_->client->update(rest);
}

bool Form::IsLoaded() const { return state_->loaded; }
bool Form::IsVisible() const { return state_->loaded && state_->window->isVisible(); }

QWidget* Form::Window() const { return state_->window; }
QWidget* Form::ClientArea() const { return state_->client; }

}  // namespace forms
