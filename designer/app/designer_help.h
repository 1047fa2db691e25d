// The designer's help menu: the manual page's section on the designer, which the build writes as
// text beside the program, and the about box.
#pragma once

#include <QMainWindow>
#include <QString>

namespace designer {

// The manual's section on the designer, from the text beside the program; a line saying so when
// it cannot be read.
QString DesignerHelpText();

// Adds ヘルプ(&H) to the window's menu bar: the help (F1) and the about box.
void AddHelpMenu(QMainWindow& window);

}  // namespace designer
