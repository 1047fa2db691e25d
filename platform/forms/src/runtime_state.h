// Everything the forms run time keeps for the whole program, in one place. The run time owns the
// one state of the process; the Qt application in it lives from the Runtime's construction to its
// destruction.
#pragma once

#include <QApplication>
#include <memory>
#include <vector>

#include "forms/app.h"
#include "forms/form.h"

namespace forms::detail {

struct RuntimeState {
  std::unique_ptr<QApplication> qtApplication;
  Application application;         // title, folder and help file
  std::vector<Form*> loadedForms;  // every form that is loaded, oldest first
  Form* startupForm = nullptr;     // its unload ends the event loop while that runs
  bool mainLoopRunning = false;
  // Set while the program is asked to quit, so that the windows' close requests count as the
  // program's end rather than as the close button.
  bool appEnding = false;
};

RuntimeState& TheRuntime();

}  // namespace forms::detail
