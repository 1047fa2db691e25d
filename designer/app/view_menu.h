// The designer's view menu: keys that take the focus to the stage list, the board and the clear's
// list (Alt+1, Alt+2, Alt+3), F6 and Shift+F6 that walk those three in turn as a desktop's panes,
// and whether the board shows the pieces a fresh start deals.
#pragma once

#include <QMainWindow>
#include <QWidget>

#include "app/stage_pane.h"

namespace designer {

// Adds 表示(&V) to the window's menu bar.
void AddViewMenu(QMainWindow& window, QWidget& list, StagePane& pane);

}  // namespace designer
