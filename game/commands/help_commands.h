// The help viewer's commands: the help menu's game help, F1's application help, and their
// command lines.
#pragma once

#include <string>

namespace commands {

// The help viewer's command line for a help file: "winhelp.exe" and the file's path, each quoted
// by the program-start layer, so that a folder of any name reaches the viewer as one argument.
std::string HelpViewerCommandLine(const std::string& helpFile);

// The help item's command line: the viewer with appDir (which ends in its separator) and
// "ringshift.hlp".
std::string ForPlayCommandLine(const std::string& appDir);

// The game's help item: opens "ringshift.hlp" in appDir (which ends in its separator) in the help
// viewer, without waiting for it. A viewer that cannot be started is ignored.
void OpenGameHelp(const std::string& appDir);

// F1: opens the application's help file in the help viewer, as OpenGameHelp does. Fits
// forms::Application::SetHelpHandler.
void OpenApplicationHelp(const std::string& helpFile);

}  // namespace commands
