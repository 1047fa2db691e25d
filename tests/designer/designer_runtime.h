// What the designer's widget tests share: the application they run in (the forms run time, so that
// the game's own window can draw beside them) in the designer's font, and each widget saved as a
// picture to look at; and the tip a widget shows where the pointer rests.
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <ostream>

// Texts in a failed expectation as text, not as their code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace designer_test {

// Saves what the widget shows as <name>.png in the tests' output folder.
inline void SaveShot(QWidget& widget, const char* name) {
  widget.grab().save(QStringLiteral(DESIGNER_TEST_OUTPUT_DIR "/%1.png").arg(QLatin1String(name)));
}

// The tip `widget` shows when the pointer rests at `point`, or nothing.
inline QString TipAt(QWidget& widget, QPoint point) {
  // A tip goes a moment after it is hidden: each point starts without one.
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(an older tip stays)");
  QHelpEvent help(QEvent::ToolTip, point, widget.mapToGlobal(point));
  QApplication::sendEvent(&widget, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace designer_test
