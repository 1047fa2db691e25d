// Conversions between the forms' plain values and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "forms/basics.h"

namespace forms::detail {

inline QColor ToQColor(Color color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// The Qt font that draws a designer's font: installed substitutes for the known system fonts,
// sized in whole pixels.
QFont ToQFont(const Font& font);

}  // namespace forms::detail

namespace forms::detail {

// Line breaks as Qt shows them: a carriage return, alone or before a line feed, becomes a line
// feed.
inline QString ToQtLines(const std::string& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

}  // namespace forms::detail
