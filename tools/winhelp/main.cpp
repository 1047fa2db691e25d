// The help viewer: winhelp <help file>. Shows the file until the window is closed.
#include <QApplication>
#include <QStringList>

#include "help_viewer_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  HelpViewerWindow window(arguments.size() > 1 ? arguments.at(1) : QString());
  window.show();
  return QApplication::exec();
}
