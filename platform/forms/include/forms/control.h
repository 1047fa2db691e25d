// The common part of the visible controls: place, size, visibility and stacking.
//
// A control lives on one form, from its construction to its destruction; declare it as a member of
// the form class, initialised with the form (`forms::Label Label1{*this};`). Places and sizes are
// pixels of the form's client area.
//
// Stacking: graphic controls (Image, Label, Line) always lie under windowed controls (PictureBox,
// TextBox, CommandButton). Within each kind, a control constructed later lies above one constructed
// earlier, until ZOrder moves it.
#pragma once

#include "forms/basics.h"

class QWidget;

namespace forms {

class Form;

enum class ZPosition { kFront, kBack };

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void Move(int left, int top);
  void Move(int left, int top, int width, int height);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;

  // The control's own visibility; it shows on screen only while its form does too.
  void SetVisible(bool visible);
  bool Visible() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  // Front: above every control of its kind; back: under them.
  void ZOrder(ZPosition position = ZPosition::kFront);

  // The Qt widget, for the run time's own use and for tests.
  QWidget* Widget() const { return widget_; }
  Form& Owner() const { return form_; }

  enum class Kind { kGraphic, kWindowed };
  Kind GetKind() const { return kind_; }

 protected:
  // Takes a widget created as a child of the form's client area.
  Control(Form& form, QWidget* widget, Kind kind);
  // Called after the size changed.
  virtual void Resized() {}

 private:
  Form& form_;
  QWidget* widget_;
  Kind kind_;
};

}  // namespace forms
