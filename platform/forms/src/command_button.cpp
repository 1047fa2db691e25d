/*
 * Wraps a QPushButton as a command button: Qt's clicked signal, from the mouse or from Click, runs
 * the program's handler. The Default and Cancel roles live in the owning form's state, not in the
 * button, so at most one button holds each. The form's key preview presses those buttons on Enter
 * and Esc, and the destructor drops any role the button holds so that the form never points at a
 * destroyed button.
 */
#include "forms/command_button.h"

#include <QPushButton>

#include "form_state.h"
#include "qt_values.h"

namespace forms {
namespace {

QPushButton& Button(const CommandButton& button) { return *static_cast<QPushButton*>(button.Widget()); }

QPushButton* MakeButton(QWidget* parent) {
  auto* button = new QPushButton(parent);
  // Enter and Esc are the form's business, not the focused button's.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CommandButton::CommandButton(Form& form) : Control(form, MakeButton(form.ClientArea()), Kind::kWindowed) {
  SetFont(font_);
  // The handler is read at click time, so OnClick may be set or replaced later; with no handler a
  // click does nothing.
  QObject::connect(&Button(*this), &QPushButton::clicked, &Button(*this), [this] {
    if (click_) click_();
  });
}

CommandButton::~CommandButton() { detail::FormAccess::Forget(*this); }

void CommandButton::SetCaption(const std::string& caption) { Button(*this).setText(detail::ToQString(caption)); }
std::string CommandButton::Caption() const { return detail::FromQString(Button(*this).text()); }

void CommandButton::SetDefault(bool on) {
  detail::FormState& state = detail::FormAccess::State(Owner());
  // The previous default is switched off through its own SetDefault, which also clears its default
  // look.
  if (on && state.defaultButton != nullptr && state.defaultButton != this) state.defaultButton->SetDefault(false);
  detail::FormAccess::SetDefault(*this, on);
  Button(*this).setDefault(on);  // the look of a default button
}

void CommandButton::SetCancel(bool on) { detail::FormAccess::SetCancel(*this, on); }

bool CommandButton::IsDefault() const { return detail::FormAccess::State(Owner()).defaultButton == this; }
bool CommandButton::IsCancel() const { return detail::FormAccess::State(Owner()).cancelButton == this; }

void CommandButton::SetFont(const forms::Font& font) {
  font_ = font;
  Widget()->setFont(ToQFont(font));
}

void CommandButton::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

void CommandButton::OnClick(std::function<void()> handler) { click_ = std::move(handler); }

void CommandButton::Click() { Button(*this).click(); }

}  // namespace forms
