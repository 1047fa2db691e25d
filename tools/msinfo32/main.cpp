// The system-information tool: shows what the machine is made of until the window is closed.
#include <QApplication>

#include "system_info_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::vector<msinfo::Section> sections = msinfo::CollectMachineFacts();
  sections.push_back(ScreenFacts());
  SystemInfoWindow window(sections);
  window.show();
  return QApplication::exec();
}
