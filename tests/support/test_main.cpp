// The entry of every test program. Each program runs on Qt's offscreen platform and with a
// configuration folder of its own, so that no test reads or writes the user's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "ringshift-config-XXXXXX").string();
  const std::filesystem::path config = mkdtemp(pattern.data());
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();

  std::error_code ignored;
  std::filesystem::remove_all(config, ignored);
  return result;
}
