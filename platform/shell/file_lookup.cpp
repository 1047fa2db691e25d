// Finding files and programs by the platform's naming rules on this system's file system.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "runtime/folders.h"
#include "win32/shell.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsExecutableFile(const fs::path& path) { return IsRegularFile(path) && access(path.c_str(), X_OK) == 0; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

using Acceptable = bool (*)(const fs::path&);

// The file called name in folder, or else the one whose name differs from it only in letter case
// (the first such name in byte order, so that the choice does not depend on the directory's order).
std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name, Acceptable accept) {
  const fs::path exact = folder / name;
  if (accept(exact)) return exact;
  std::optional<std::string> best;
  std::error_code error;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (EqualIgnoringAsciiCase(candidate, name) && (!best || candidate < *best) && accept(folder / candidate)) {
      best = candidate;
    }
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// The file that path names by the platform's rules: as written, in another letter case, or, for a
// name ending in ".exe", as the executable file without that ending.
std::optional<fs::path> Resolve(const fs::path& path, Acceptable accept) {
  const std::string name = path.filename().string();
  if (name.empty()) return std::nullopt;
  if (auto found = FindInFolder(path.parent_path(), name, accept)) return found;
  constexpr std::string_view kProgramEnding = ".exe";
  if (name.size() > kProgramEnding.size() &&
      EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - kProgramEnding.size()), kProgramEnding)) {
    return FindInFolder(path.parent_path(), name.substr(0, name.size() - kProgramEnding.size()), IsExecutableFile);
  }
  return std::nullopt;
}

// The folders searched for a program named without a folder: the running program's folder, then
// the absolute folders of PATH. Relative and empty entries, which would search the current folder,
// are left out.
std::vector<fs::path> ProgramSearchFolders() {
  std::vector<fs::path> folders;
  if (std::string own = ProgramFolder(); !own.empty()) folders.emplace_back(own);
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

}  // namespace

std::string ProgramFolder() { return runtime::ProgramFolder().string(); }

std::string FindExistingFile(std::string_view path) {
  if (path.empty()) return {};
  const auto found = Resolve(fs::path(path), IsRegularFile);
  return found ? found->filename().string() : std::string();
}

std::optional<std::string> FindProgram(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.find(kPathSeparator) != std::string_view::npos) {
    // A file named with its folder is taken when it exists; starting it tells whether it can run.
    const auto found = Resolve(fs::path(name), IsRegularFile);
    if (!found) return std::nullopt;
    return found->string();
  }
  for (const fs::path& folder : ProgramSearchFolders()) {
    if (auto found = Resolve(folder / std::string(name), IsExecutableFile)) return found->string();
  }
  return std::nullopt;
}

}  // namespace shell
