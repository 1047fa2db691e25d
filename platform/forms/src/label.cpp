/*
 * The label control over a QLabel subclass that paints its own text: the caption is split at line
 * breaks, each paragraph word-wrapped at the label's width, and the lines stacked at the pitch and
 * ascent of the design font rather than Qt's metrics. SetFont sets both the Qt font and that
 * pitch, so the two always change together.
 */
#include "forms/label.h"

#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include "forms/form.h"
#include "qt_values.h"

namespace forms {
namespace {

// A label that lays its lines out at the pitch of its design font (detail::LinesOf), each line
// wrapped at the label's width and aligned within it, from the top down; what does not fit is cut
// off at the label's bottom edge.
class PitchedLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  void SetLines(detail::LinePitch lines) {
    lines_ = lines;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Only the horizontal part of the alignment is used; lines always start from the top.
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    int top = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
      // A paragraph starting at or below the bottom edge is skipped; one starting inside may draw
      // lines past it, which the widget's painting clips.
      if (top >= height()) break;
      QTextLayout layout(paragraph, font(), this);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        // Each baseline sits at top plus the design ascent. Example: pitch 16, design ascent 14,
        // Qt ascent 15 puts the first line's top at -1 and the second's at 15.
        line.setPosition(QPointF(0, top + lines_.ascent - line.ascent()));
        top += lines_.pitch;
      }
      layout.endLayout();
      layout.draw(&painter, QPointF());
    }
  }

 private:
  detail::LinePitch lines_;
};

QLabel* MakeLabel(QWidget* parent) {
  auto* label = new PitchedLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setMargin(0);
  label->setIndent(0);
  label->setContentsMargins(0, 0, 0, 0);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return label;
}

PitchedLabel& QtLabel(const Label& label) { return *static_cast<PitchedLabel*>(label.Widget()); }

}  // namespace

Label::Label(Form& form) : Control(form, MakeLabel(form.ClientArea()), Kind::kGraphic) {
  // Sets the default font so the pitch is known before the first paint.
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
  Widget()->setFont(ToQFont(font));
  QtLabel(*this).SetLines(detail::LinesOf(font));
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
