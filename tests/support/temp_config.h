// A private configuration folder for one test: XDG_CONFIG_HOME points at a fresh temporary folder
// for the test's life, and the game's settings file can be written into it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempConfig {
 public:
  TempConfig() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ringshift-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    if (previous) previous_ = previous;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  }
  ~TempConfig() {
    if (previous_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Where the bare name "ringshift.ini" leads for this test.
  std::filesystem::path SettingsPath() const { return root_ / "ringshift" / "ringshift.ini"; }

  void WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(SettingsPath().parent_path());
    std::ofstream(SettingsPath(), std::ios::binary) << text;
  }
  std::string ReadSettings() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
  std::string previous_;
};
