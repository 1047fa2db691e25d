// ringshift-designer [FILE]: the stage designer. Without FILE it opens the file the game reads: the
// player's settings file, or the shipped set while there is none. A file that cannot be opened is
// said so, and the window starts empty, ready to open another.
#include <QApplication>
#include <QStringList>

#include "app/designer_font.h"
#include "app/designer_window.h"
#include "identity/game_identity.h"

int main(int argc, char** argv) {
  // On a high-density screen every scene pixel becomes a whole square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  QApplication application(argc, argv);
  QApplication::setFont(designer::DesignerFont());
  QGuiApplication::setDesktopFileName(identity::kDesignerDesktopEntry);

  designer::DesignerWindow window;
  window.show();
  const QStringList arguments = QApplication::arguments();
  window.Open(arguments.size() > 1 ? arguments.at(1) : QString::fromStdString(designer::GameStageFile()));
  return QApplication::exec();
}
