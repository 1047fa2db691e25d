#include "forms/label.h"

#include <QLabel>

#include "forms/form.h"
#include "qt_values.h"

namespace forms {
namespace {

QLabel* MakeLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setMargin(0);
  label->setIndent(0);
  label->setContentsMargins(0, 0, 0, 0);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return label;
}

QLabel& QtLabel(const Label& label) { return *static_cast<QLabel*>(label.Widget()); }

}  // namespace

Label::Label(Form& form) : Control(form, MakeLabel(form.ClientArea()), Kind::kGraphic) {
  SetFont(font_);
  SetForeColor(0);
}

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  QtLabel(*this).setText(detail::ToQtLines(caption));
}

void Label::SetAlignment(Alignment alignment) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == Alignment::kCenter) horizontal = Qt::AlignHCenter;
  if (alignment == Alignment::kRight) horizontal = Qt::AlignRight;
  QtLabel(*this).setAlignment(Qt::AlignTop | horizontal);
}

void Label::SetFont(const forms::Font& font) {
  font_ = font;
  Widget()->setFont(detail::ToQFont(font));
}

void Label::SetForeColor(Color color) {
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::WindowText, detail::ToQColor(color));
  Widget()->setPalette(palette);
}

void Label::SetBackColor(Color color) {
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::Window, detail::ToQColor(color));
  Widget()->setPalette(palette);
  Widget()->setAutoFillBackground(true);
}

void Label::SetTransparent() { Widget()->setAutoFillBackground(false); }

}  // namespace forms
