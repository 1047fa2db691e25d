// The commands of the main window's help menu and of F1.
#pragma once

#include <string>

namespace dialogs {

// The version item: loads the about box and shows it modally; returns when it has closed.
void ShowAbout();

// The game's help item: opens "ringshift.hlp" in appDir (which ends in its separator) in the help
// viewer, without waiting for it. A viewer that cannot be started is ignored.
void OpenGameHelp(const std::string& appDir);

// F1: opens the application's help file in the help viewer, as OpenGameHelp does. Fits
// forms::Application::SetHelpHandler.
void OpenApplicationHelp(const std::string& helpFile);

}  // namespace dialogs
