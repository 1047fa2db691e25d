// Conversions between the forms' plain values and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "forms/basics.h"
#include "forms/qt_font.h"

namespace forms::detail {

inline QColor ToQColor(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// Where a font's lines lie, in pixels: from the top of one line to the top of the next, and from
// the top of a line to its baseline. The substitutes keep those of the system font they draw, so
// that text laid out for it fits where it was laid out; other fonts keep their own.
struct LinePitch {
  int pitch = 0;
  int ascent = 0;
};
LinePitch LinesOf(const Font& font);

// Line breaks as Qt shows them: a carriage return, alone or before a line feed, becomes a line
// feed.
inline QString ToQtLines(const std::string& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace forms::detail
