// The entry of every test program. Each program runs on Qt's offscreen platform and with a
// configuration folder of its own, so that no test reads or writes the user's files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "temp_folder.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const TempFolder config;
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);

  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
