#include "app/form1.h"
#include "forms/runtime.h"

int main(int argc, char** argv) {
  forms::Runtime runtime(argc, argv);
  return runtime.Run<app::Form1>();
}
