// Each test gets a fresh folder with its own configuration folder (XDG_CONFIG_HOME) and its own
// program folder for the shipped default copies.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Where a bare name leads: <config>/<stem>/<name>.
  std::filesystem::path UserFile(std::string_view name = "ringshift.ini") const;

  static void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
  static std::string ReadBytes(const std::filesystem::path& path);

  // A string read with a roomy buffer; the default is "<default>" so that a miss shows.
  static std::string Read(const char* section, const char* key, const char* file = "ringshift.ini");

  std::filesystem::path root_;
  std::filesystem::path config_;
  std::filesystem::path program_;

 private:
  std::optional<std::string> saved_config_home_;
};

// The game's fixed-width fields: the text at the left, filled with blanks to width characters.
std::string Field(std::string_view text, std::size_t width);
inline std::string NameField(std::string_view text) { return Field(text, 15); }
inline std::string ValueField(std::string_view text) { return Field(text, 20); }
