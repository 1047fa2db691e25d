#include "profile_location.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "profile_testing.h"

namespace profile {
namespace {

namespace fs = std::filesystem;

fs::path& DefaultCopyFolderForTesting() {
  static fs::path folder;
  return folder;
}

// An environment value that names an absolute folder; relative ones are ignored, as the XDG base
// directories ask.
std::optional<fs::path> AbsoluteFolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> HomeFolder() {
  if (auto home = AbsoluteFolderFromEnvironment("HOME")) return home;
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return fs::path(found->pw_dir);
}

std::optional<fs::path> ConfigFolder() {
  if (auto config = AbsoluteFolderFromEnvironment("XDG_CONFIG_HOME")) return config;
  if (auto home = HomeFolder()) return *home / ".config";
  return std::nullopt;
}

std::vector<fs::path> DefaultCopies(const fs::path& name) {
  if (!DefaultCopyFolderForTesting().empty()) return {DefaultCopyFolderForTesting() / name};
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = program.parent_path();
  return {folder / name, folder / ".." / "share" / name.stem() / name};
}

}  // namespace

namespace testing {
void SetDefaultCopyFolder(fs::path folder) { DefaultCopyFolderForTesting() = std::move(folder); }
}  // namespace testing

std::optional<ProfileLocation> Locate(std::string_view file_name) {
  const fs::path name(file_name);
  if (name.is_absolute()) return ProfileLocation{name, {}, false};
  // A bare name is one component; "." and ".." would step out of the configuration folder.
  if (file_name.empty() || file_name.find('/') != std::string_view::npos || file_name == "." ||
      file_name == "..") {
    return std::nullopt;
  }
  const auto config = ConfigFolder();
  if (!config) return std::nullopt;
  return ProfileLocation{*config / name.stem() / name, DefaultCopies(name), true};
}

}  // namespace profile
