// The label: text that the program sets, on a transparent background unless a back colour is set.
// A carriage return (code 13), alone or followed by a line feed, and a lone line feed break lines;
// lines longer than the label wrap at its width. Lines follow one another at the pitch of the
// font the label names, also where an installed substitute draws it, so that as many lines fit
// as the label was laid out for. The text is shown as it stands ("&" included).
#pragma once

#include <string>

#include "forms/control.h"

namespace forms {

class Label : public Control {
 public:
  explicit Label(Form& form);

  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }
  void SetAlignment(Alignment alignment);
  void SetFont(const forms::Font& font);
  const forms::Font& Font() const { return font_; }
  void SetForeColor(Color color);  // black unless set
  // An opaque background in this colour; the label is transparent until this is called.
  void SetBackColor(Color color);
  void SetTransparent();

 private:
  std::string caption_;
  forms::Font font_;
};

}  // namespace forms
