// What the designer's widget tests share: the application they run in (the forms run time, so that
// the game's own window can draw beside them) in the designer's font, and each widget saved as a
// picture to look at.
#pragma once

#include <QString>
#include <QWidget>

namespace designer_test {

// Saves what the widget shows as <name>.png in the tests' output folder.
inline void SaveShot(QWidget& widget, const char* name) {
  widget.grab().save(QStringLiteral(DESIGNER_TEST_OUTPUT_DIR "/%1.png").arg(QLatin1String(name)));
}

}  // namespace designer_test
