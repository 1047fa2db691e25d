/*
 * Gives each profile test a private temporary tree and raw-byte helpers beneath it. SetUp makes a
 * uniquely named folder, points XDG_CONFIG_HOME at its "config" subfolder and the default-copy
 * folder at its "program" subfolder. TearDown clears every testing hook and restores
 * XDG_CONFIG_HOME before deleting the tree. UserFile, WriteBytes and ReadBytes reach files
 * directly, Read goes through the profile call, and Field pads text to the game's fixed widths.
 */
#include "profile_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "profile_file.h"
#include "profile_testing.h"
#include "win32/profile.h"

namespace fs = std::filesystem;

void ProfileTest::SetUp() {
  const char* inherited = std::getenv("XDG_CONFIG_HOME");
  if (inherited != nullptr) saved_config_home_ = inherited;
  // Only an absolute inherited value is used as the parent; a relative or missing one falls back
  // to the system temporary folder.
  const fs::path parent = inherited != nullptr && inherited[0] == '/' ? fs::path(inherited) : fs::temp_directory_path();
  fs::create_directories(parent);
  std::string pattern = (parent / "profile-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern then holds the created folder's
  // path.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  config_ = root_ / "config";
  program_ = root_ / "program";
  fs::create_directories(program_);
  setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  profile::testing::SetDefaultCopyFolder(program_);
}

void ProfileTest::TearDown() {
  profile::testing::SetDefaultCopyFolder({});
  profile::testing::SetBeforeReplaceHook({});
  profile::testing::SetTurnstileHook({});
  // Puts the lock patience back so a test that shortened it does not affect the next one.
  profile::testing::SetLockPatience(profile::kLockPatience);
  if (saved_config_home_) {
    setenv("XDG_CONFIG_HOME", saved_config_home_->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path ProfileTest::UserFile(std::string_view name) const {
  const fs::path file(name);
  // For example, "ringshift.ini" leads to config/ringshift/ringshift.ini.
  return config_ / file.stem() / file;
}

void ProfileTest::WriteBytes(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::string ProfileTest::ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ProfileTest::Read(const char* section, const char* key, const char* file) {
  std::string buffer(256, '\0');
  const DWORD count =
      GetPrivateProfileStringA(section, key, "<default>", buffer.data(), static_cast<DWORD>(buffer.size()), file);
  // Trims the buffer to the count copied, so the result holds no trailing NULs, and a miss reads
  // "<default>".
  buffer.resize(count);
  return buffer;
}

std::string Field(std::string_view text, std::size_t width) {
  // Widths count characters, as the game's strings do; a UTF-8 character starts at every byte
  // that is not a continuation byte.
  std::string field;
  std::size_t characters = 0;
  for (const char c : text) {
    const bool starts_character = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // The cut happens only where a character starts, so a multi-byte character is never split.
    if (starts_character && characters == width) break;
    characters += starts_character ? 1 : 0;
    field.push_back(c);
  }
  // For example, Field("霧紋", 15) keeps 6 bytes that are 2 characters and adds 13 blanks. Text of
  // width or more characters gets no blanks.
  field.append(width - characters, ' ');
  return field;
}
