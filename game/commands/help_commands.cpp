#include "commands/help_commands.h"

#include "win32/shell.h"

namespace commands {
namespace {

constexpr char kHelpViewer[] = "winhelp.exe";
constexpr char kGameHelpFile[] = "ringshift.hlp";

}  // namespace

std::string HelpViewerCommandLine(const std::string& helpFile) { return shell::CommandLine({kHelpViewer, helpFile}); }

std::string ForPlayCommandLine(const std::string& appDir) { return HelpViewerCommandLine(appDir + kGameHelpFile); }

// The game has no answer to a help viewer that does not start, so the result is dropped.
void OpenGameHelp(const std::string& appDir) { shell::StartProgram(ForPlayCommandLine(appDir)); }

void OpenApplicationHelp(const std::string& helpFile) { shell::StartProgram(HelpViewerCommandLine(helpFile)); }

}  // namespace commands
