/*
 * Finds folders on this system: the running program's folder from the /proc/self/exe link, the
 * user's configuration folder, and the two places a shipped file may lie. An environment value
 * counts only when it starts with '/', so an unset, empty or relative XDG_CONFIG_HOME or HOME
 * falls through to the next source. For the configuration folder that order is XDG_CONFIG_HOME,
 * then HOME, then the password entry's home, each of the last two with ".config" added.
 */
#include "runtime/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace runtime {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteFolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> HomeFolder() {
  if (auto home = AbsoluteFolderFromEnvironment("HOME")) return home;
  // A fixed 16384-byte buffer: if the entry needs more, getpwuid_r fails with ERANGE and no home
  // folder is found.
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return fs::path(found->pw_dir);
}

}  // namespace

fs::path ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

std::optional<fs::path> UserConfigFolder() {
  if (auto config = AbsoluteFolderFromEnvironment("XDG_CONFIG_HOME")) return config;
  if (auto home = HomeFolder()) return *home / ".config";
  return std::nullopt;
}

std::vector<fs::path> ShippedFileCandidates(const fs::path& relative, std::string_view owner) {
  const fs::path program = ProgramFolder();
  if (program.empty()) return {};
  // For relative "a.ini", owner "x" and the program in /opt/x/bin: /opt/x/bin/a.ini, then
  // /opt/x/bin/../share/x/a.ini; no candidates when the link cannot be read.
  return {program / relative, program / ".." / "share" / owner / relative};
}

}  // namespace runtime
