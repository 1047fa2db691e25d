// The game's start: the forms run time with the application's title, desktop entry and help, and the main window
// (the program's own, or one derived from it) as the start-up form.
#pragma once

#include "app/form1.h"
#include "commands/help_commands.h"
#include "forms/app.h"
#include "forms/qt_language.h"
#include "forms/runtime.h"
#include "identity/game_identity.h"

namespace app {

template <class MainWindow = Form1>
int RunGame(int argc, char** argv) {
  forms::Runtime runtime(argc, argv);
  forms::App().SetTitle(identity::kGameTitle);
  forms::App().SetDesktopEntry(identity::kDesktopEntry);
  forms::UseQtLanguage(identity::kLanguage);
  // F1 opens the application help file that the main window names when it loads.
  forms::App().SetHelpHandler(commands::OpenApplicationHelp);
  return runtime.Run<MainWindow>();
}

}  // namespace app
