// The about box: names the game and its release, credits the author, carries the rights notice,
// and offers the system-information tool.
#pragma once

#include "commands/system_info.h"
#include "forms/command_button.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/line.h"

namespace dialogs {

// What the system-information button does in the running game: starts programs through the
// platform's program start and shows the forms run time's message box.
commands::SystemInfoEffects& ProgramSystemInfoEffects();

class frmAbout : public forms::Form {
 public:
  // The box starts the system-information tool and shows its message through effects.
  explicit frmAbout(commands::SystemInfoEffects& effects = ProgramSystemInfoEffects());

  // Controls, in the order they stack: the graphic ones lie under the buttons anyway.
  forms::Image picIcon{*this};
  forms::Label lblTitle{*this};
  forms::Label lblVersion{*this};
  forms::Label lblDescription{*this};
  // The etched separator: element 1 is its dark upper edge, element 0 the light edge below.
  forms::Line Line1[2] = {forms::Line(*this), forms::Line(*this)};
  forms::Label lblDisclaimer{*this};
  forms::CommandButton cmdOK{*this};
  forms::CommandButton cmdSysInfo{*this};

 protected:
  void Form_Load() override;

 private:
  void cmdOK_Click();
  void cmdSysInfo_Click();

  commands::SystemInfoEffects& effects_;
};

// The version item: loads the about box and shows it modally; returns when it has closed.
void ShowAbout();

}  // namespace dialogs
