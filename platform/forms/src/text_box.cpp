#include "forms/text_box.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "forms/form.h"
#include "qt_values.h"

namespace forms {
namespace {

constexpr int kUnlimited = 32767;

// A line edit whose limit holds for what the user types, not for the text the program puts in.
// Qt's own limit cuts what is typed or pasted to fit; it is raised to the length of a longer text
// from the program, and from there the validator refuses every edit that would leave the text
// over the limit and longer than it was: the user may delete and replace characters, never add
// them.
class LimitedEdit final : public QLineEdit {
 public:
  explicit LimitedEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(&noLonger_);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { noLonger_.lengthBefore = text.size(); });
  }

  void SetLimit(int characters) {
    noLonger_.limit = characters;
    FitQtLimitTo(text().size());
  }

  void SetProgramText(const QString& text) {
    FitQtLimitTo(text.size());
    noLonger_.lengthBefore = text.size();
    setText(text);
  }

 private:
  // Qt cuts the text at once when its limit falls below the text's length: the limit is never set
  // below the text to keep.
  void FitQtLimitTo(qsizetype length) { setMaxLength(static_cast<int>(std::max<qsizetype>(noLonger_.limit, length))); }

  struct NoLonger final : QValidator {
    qsizetype limit = kUnlimited;
    qsizetype lengthBefore = 0;  // of the text before the edit under validation
    State validate(QString& input, int& /*pos*/) const override {
      return input.size() <= std::max(limit, lengthBefore) ? Acceptable : Invalid;
    }
  };
  NoLonger noLonger_;
};

LimitedEdit& Edit(const TextBox& box) { return *static_cast<LimitedEdit*>(box.Widget()); }

void SetColor(QWidget& widget, QPalette::ColorRole role, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(role, detail::ToQColor(color));
  widget.setPalette(palette);
}

}  // namespace

TextBox::TextBox(Form& form) : Control(form, new LimitedEdit(form.ClientArea()), Kind::kWindowed) {
  SetFont(font_);
  SetBackColor(0xFFFFFF);
  SetForeColor(0);
}

void TextBox::SetText(const std::string& text) { Edit(*this).SetProgramText(detail::ToQString(text)); }
std::string TextBox::Text() const { return detail::FromQString(Edit(*this).text()); }
void TextBox::SetMaxLength(int characters) { Edit(*this).SetLimit(characters > 0 ? characters : kUnlimited); }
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
