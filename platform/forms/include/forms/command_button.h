// The command button. Its caption may carry an access key after "&".
//
// The default button of a form is pressed by Enter wherever the focus is on that form, also in a
// text box, unless the focus is on another command button, which Enter then presses itself. The
// cancel button is pressed by Esc.
#pragma once

#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

class CommandButton : public Control {
 public:
  explicit CommandButton(Form& form);
  ~CommandButton() override;

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // At most one default and one cancel button per form: setting one takes the role from another.
  void SetDefault(bool on);
  void SetCancel(bool on);
  bool IsDefault() const;
  bool IsCancel() const;
  void SetFont(const forms::Font& font);
  const forms::Font& Font() const { return font_; }
  void SetFocus();

  void OnClick(std::function<void()> handler);
  // Presses the button as a click does, when it is enabled.
  void Click();

 private:
  forms::Font font_;
  std::function<void()> click_;
};

}  // namespace forms
