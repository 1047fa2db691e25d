/*
 * Builds the view menu from three focus areas. One action per area moves the focus straight to it,
 * and two actions step through the areas in a ring. A checkable action mirrors the pane's
 * show-dealt check box in both directions.
 */
#include "app/view_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <algorithm>
#include <array>

namespace designer {
namespace {

// One part of the window the focus goes to: the widget that takes it, and the widget that holds
// everything that belongs to the part (its buttons too).
struct Area {
  QWidget* focus;
  QWidget* holder;
  const char* name;
  QString caption;
  QKeySequence key;
};

// The area after (step 1) or before (step -1) the one holding the focus; from outside every area,
// the first or the last.
QWidget* Neighbour(const std::array<Area, 3>& areas, int step) {
  const QWidget* focused = QApplication::focusWidget();
  const auto holding = std::ranges::find_if(areas, [focused](const Area& area) {
    // An area holds the focus when its holder is the focused widget or contains it, so focus on
    // the clear's buttons still counts as the clear area.
    return focused != nullptr && (area.holder == focused || area.holder->isAncestorOf(focused));
  });
  const int count = static_cast<int>(areas.size());
  // Outside every area, at is -1 for step 1 and 0 for step -1, which gives area 0 or area 2;
  // inside, (2 + 1 + 3) % 3 wraps the last area to the first.
  const int at = holding == areas.end() ? (step > 0 ? -1 : 0) : static_cast<int>(holding - areas.begin());
  return areas[static_cast<std::size_t>((at + step + count) % count)].focus;
}

}  // namespace

void AddViewMenu(QMainWindow& window, QWidget& list, StagePane& pane) {
  QMenu& view = *window.menuBar()->addMenu(QStringLiteral("表示(&V)"));
  const std::array<Area, 3> areas = {{
      {&list, &list, "focusList", QStringLiteral("ステージ一覧へ(&L)"), QKeySequence(Qt::ALT | Qt::Key_1)},
      {&pane.Board(), &pane.Board(), "focusBoard", QStringLiteral("盤面へ(&B)"), QKeySequence(Qt::ALT | Qt::Key_2)},
      {&pane.Clear().List(), &pane.Clear(), "focusClear", QStringLiteral("最短手順へ(&C)"),
       QKeySequence(Qt::ALT | Qt::Key_3)},
  }};
  for (const Area& area : areas) {
    QAction* go = view.addAction(area.caption);
    go->setObjectName(QLatin1String(area.name));
    go->setShortcut(area.key);
    // area.focus is the connection's context, so Qt drops the connection if that widget is
    // destroyed.
    QObject::connect(go, &QAction::triggered, area.focus,
                     [focus = area.focus] { focus->setFocus(Qt::ShortcutFocusReason); });
  }
  view.addSeparator();
  const struct {
    const char* name;
    QString caption;
    QKeySequence key;
    int step;
  } kWalks[] = {
      {"focusNext", QStringLiteral("次の区画へ(&N)"), QKeySequence(Qt::Key_F6), 1},
      {"focusPrevious", QStringLiteral("前の区画へ(&P)"), QKeySequence(Qt::SHIFT | Qt::Key_F6), -1},
  };
  for (const auto& walk : kWalks) {
    QAction* go = view.addAction(walk.caption);
    go->setObjectName(QLatin1String(walk.name));
    go->setShortcut(walk.key);
    // areas is copied into the lambda because the local array ends with this function while the
    // action lives on.
    QObject::connect(go, &QAction::triggered, &window, [areas, step = walk.step] {
      Neighbour(areas, step)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    });
  }
  view.addSeparator();
  QAction* dealt = view.addAction(pane.ShowDealt().text());
  dealt->setObjectName(QStringLiteral("showDealt"));
  dealt->setCheckable(true);
  dealt->setChecked(pane.ShowDealt().isChecked());
  // Qt's setChecked emits toggled only on a change, so mirroring both ways does not loop.
  QObject::connect(dealt, &QAction::toggled, &pane.ShowDealt(), &QCheckBox::setChecked);
  QObject::connect(&pane.ShowDealt(), &QCheckBox::toggled, dealt, &QAction::setChecked);
}

}  // namespace designer
