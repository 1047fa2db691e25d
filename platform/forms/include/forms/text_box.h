// The text box: one line of text that the user edits.
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class TextBox : public Control {
 public:
  explicit TextBox(Form& form);

  // The text as given, whatever the limit on typing.
  void SetText(const std::string& text);
  std::string Text() const;
  // The most characters the user can type; 0 means no limit. A longer text that the program sets
  // stays whole; the user may then delete and replace characters in it, but not add any.
  void SetMaxLength(int characters);
  // A sunken border (the default) or none.
  void SetBorder(bool present);
  void SetBackColor(Color color);  // white unless set
  void SetForeColor(Color color);  // black unless set
  void SetFont(const forms::Font& font);
  const forms::Font& Font() const { return font_; }
  void SetFocus();
  // Selects the whole text, so that typing replaces it.
  void SelectAll();
  bool HasFocus() const;

 private:
  forms::Font font_;
};

}  // namespace forms
