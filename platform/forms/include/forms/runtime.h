// The program's entry into the forms run time.
//
//   int main(int argc, char** argv) {
//     forms::Runtime runtime(argc, argv);
//     return runtime.Run<Form1>();
//   }
//
// Run creates the start-up form (Initialize), loads it (Load), shows it and runs the event loop
// until the start-up form has been unloaded, then returns 0. When the loop ends for another
// reason (the session ends, the program is asked to quit), every form still loaded is unloaded
// first, with QueryUnload (mode kUnloadFromAppEnd) and Unload, which cannot cancel it.
#pragma once

#include <memory>

#include "forms/form.h"

namespace forms {

class Runtime {
 public:
  // Starts Qt. One run time per process, constructed before any form.
  Runtime(int& argc, char** argv);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  int Run(std::unique_ptr<Form> startup);
  template <class StartupForm>
  int Run() {
    return Run(New<StartupForm>());
  }
};

}  // namespace forms
