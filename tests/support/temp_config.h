// A private configuration folder for one test: XDG_CONFIG_HOME points at a fresh temporary folder
// for the test's life, and the game's settings file can be written into it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_folder.h"

class TempConfig {
 public:
  TempConfig() {
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    if (previous) previous_ = previous;
    setenv("XDG_CONFIG_HOME", Root().c_str(), 1);
  }
  ~TempConfig() {
    if (previous_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
  }
  TempConfig(const TempConfig&) = delete;
  TempConfig& operator=(const TempConfig&) = delete;

  const std::filesystem::path& Root() const { return root_.Path(); }
  // Where the bare name "ringshift.ini" leads for this test.
  std::filesystem::path SettingsPath() const { return Root() / "ringshift" / "ringshift.ini"; }

  void WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(SettingsPath().parent_path());
    std::ofstream(SettingsPath(), std::ios::binary) << text;
  }
  std::string ReadSettings() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  TempFolder root_;
  std::string previous_;
};
