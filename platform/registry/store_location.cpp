#include "store_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "registry_testing.h"
#include "win32/shell.h"

namespace registry {
namespace {

namespace fs = std::filesystem;

// The folder named after the owner of the store, in the configuration and shared-data folders.
constexpr std::string_view kOwner = REGISTRY_STORE_OWNER;

struct Override {
  fs::path user_folder;
  fs::path default_folder;
  std::string program_folder;
};

std::mutex override_mutex;
std::optional<Override> store_override;

std::optional<fs::path> AbsoluteFolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> ConfigFolder() {
  if (auto config = AbsoluteFolderFromEnvironment("XDG_CONFIG_HOME")) return config;
  if (auto home = AbsoluteFolderFromEnvironment("HOME")) return *home / ".config";
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return fs::path(found->pw_dir) / ".config";
}

}  // namespace

StoreFiles LocateStore(std::string_view root_name) {
  const std::string file_name = std::string(root_name) + ".reg";
  {
    std::lock_guard lock(override_mutex);
    if (store_override) {
      return {store_override->user_folder / file_name, {store_override->default_folder / file_name},
              store_override->program_folder};
    }
  }
  StoreFiles files;
  if (auto config = ConfigFolder()) files.user = *config / kOwner / "registry" / file_name;
  files.program_folder = shell::ProgramFolder();
  if (!files.program_folder.empty()) {
    const fs::path program(files.program_folder);
    files.defaults = {program / "registry" / file_name, program / ".." / "share" / kOwner / "registry" / file_name};
  }
  return files;
}

namespace testing {

void SetStoreFolders(fs::path user_folder, fs::path default_folder, std::string program_folder) {
  std::lock_guard lock(override_mutex);
  store_override = Override{std::move(user_folder), std::move(default_folder), std::move(program_folder)};
}

void ResetStoreFolders() {
  std::lock_guard lock(override_mutex);
  store_override.reset();
}

}  // namespace testing
}  // namespace registry
