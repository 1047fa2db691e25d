// The application object: its title, its desktop entry, its folder and its help file.
#pragma once

#include <functional>
#include <string>

namespace forms {

class Application {
 public:
  using HelpHandler = std::function<void(const std::string& helpFile)>;

  // The title of message boxes; the program file's name unless set.
  const std::string& Title() const;
  void SetTitle(const std::string& title);
  // The name of the program's desktop entry without ".desktop" (e.g. "org.example.game"), by
  // which the desktop matches the program's windows to the entry and its icon; a Wayland
  // compositor takes it as the windows' application id. Set it before the first form is shown.
  void SetDesktopEntry(const std::string& name);
  // The folder that holds the running program file, without a trailing separator except for
  // the root folder "/".
  std::string Path() const;
  // The help file that F1 opens in any form. F1 is first offered to the form's KeyDown; when that
  // leaves the key alone and a help file is set, the handler is called with the file. The program
  // supplies the handler, which starts the help viewer.
  const std::string& HelpFile() const;
  void SetHelpFile(const std::string& helpFile);
  void SetHelpHandler(HelpHandler handler);
  // Calls the help handler when a help file and a handler are set; returns whether it did.
  bool ShowHelp() const;

 private:
  mutable std::string title_;
  std::string helpFile_;
  HelpHandler help_;
};

// The one application object of the process.
Application& App();

}  // namespace forms
