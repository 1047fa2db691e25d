#include "forms/text_box.h"

#include <QLineEdit>

#include "forms/form.h"
#include "qt_values.h"

namespace forms {
namespace {

QLineEdit& Edit(const TextBox& box) { return *static_cast<QLineEdit*>(box.Widget()); }

void SetColor(QWidget& widget, QPalette::ColorRole role, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(role, detail::ToQColor(color));
  widget.setPalette(palette);
}

}  // namespace

TextBox::TextBox(Form& form) : Control(form, new QLineEdit(form.ClientArea()), Kind::kWindowed) {
  SetFont(font_);
  SetBackColor(0xFFFFFF);
  SetForeColor(0);
}

void TextBox::SetText(const std::string& text) { Edit(*this).setText(detail::ToQString(text)); }
std::string TextBox::Text() const { return detail::FromQString(Edit(*this).text()); }

void TextBox::SetMaxLength(int characters) {
  constexpr int kUnlimited = 32767;
  Edit(*this).setMaxLength(characters > 0 ? characters : kUnlimited);
}

void TextBox::SetBorder(bool present) { Edit(*this).setFrame(present); }
void TextBox::SetBackColor(Color color) { SetColor(*Widget(), QPalette::Base, color); }
void TextBox::SetForeColor(Color color) { SetColor(*Widget(), QPalette::Text, color); }

void TextBox::SetFont(const forms::Font& font) {
  font_ = font;
  Widget()->setFont(ToQFont(font));
}

void TextBox::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }
void TextBox::SelectAll() { Edit(*this).selectAll(); }
bool TextBox::HasFocus() const { return Widget()->hasFocus(); }

}  // namespace forms
