#include "app/form1.h"
#include "dialogs/help_menu.h"
#include "forms/app.h"
#include "forms/runtime.h"

int main(int argc, char** argv) {
  forms::Runtime runtime(argc, argv);
  forms::App().SetTitle("霧紋（きりもん）");
  // F1 opens the application help file that the main window names when it loads.
  forms::App().SetHelpHandler(dialogs::OpenApplicationHelp);
  return runtime.Run<app::Form1>();
}
