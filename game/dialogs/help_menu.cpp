#include "dialogs/help_menu.h"

#include "dialogs/frm_about.h"
#include "dialogs/system_info.h"
#include "win32/shell.h"

namespace dialogs {

void ShowAbout() {
  auto box = forms::New<frmAbout>();
  box->ShowModal();
}

// The game has no answer to a help viewer that does not start, so the result is dropped.
void OpenGameHelp(const std::string& appDir) { shell::StartProgram(ForPlayCommandLine(appDir)); }

void OpenApplicationHelp(const std::string& helpFile) { shell::StartProgram(HelpViewerCommandLine(helpFile)); }

}  // namespace dialogs
