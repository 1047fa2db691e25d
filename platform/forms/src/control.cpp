/*
 * Base of all controls: each wraps a Qt widget in the form's client area, enters the form's
 * control list on construction and leaves it on destruction. Geometry, visibility and enabling
 * pass straight to the widget; the list order is the stacking order that Restack applies.
 */
#include "forms/control.h"

#include <QWidget>
#include <algorithm>

#include "form_state.h"

namespace forms {

using detail::FormAccess;

Control::Control(Form& form, QWidget* widget, Kind kind) : form_(form), widget_(widget), kind_(kind) {
  FormAccess::Attach(*this);
}

Control::~Control() {
  FormAccess::Detach(*this);
  // The control owns its widget and deletes it after leaving the list.
  delete widget_;
}

void Control::Move(int left, int top) { widget_->move(left, top); }

void Control::Move(int left, int top, int width, int height) {
  const QSize before = widget_->size();
  // Negative sizes are clamped to zero; Resized is called only when the size really changed, so a
  // pure move calls nothing.
  widget_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
  if (widget_->size() != before) Resized();
}

void Control::SetLeft(int left) { Move(left, Top()); }
void Control::SetTop(int top) { Move(Left(), top); }
void Control::SetWidth(int width) { Move(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { Move(Left(), Top(), Width(), height); }
int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }

void Control::SetVisible(bool visible) { widget_->setVisible(visible); }
bool Control::Visible() const { return !widget_->isHidden(); }
void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }
bool Control::Enabled() const { return widget_->isEnabled(); }

void Control::ZOrder(ZPosition position) {
  auto& controls = FormAccess::State(form_).controls;
  controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
  controls.insert(position == ZPosition::kFront ? controls.end() : controls.begin(), this);
  FormAccess::Restack(form_);
}

}  // namespace forms
