/*
 * Decides which files hold a root key's store. When the test override is set, under
 * override_mutex, it alone gives the user file, a single default candidate and the program folder;
 * otherwise the user file lives under the configuration folder and the defaults come from the
 * shipped-file candidates.
 */
#include "store_location.h"

#include <mutex>

#include "registry_testing.h"
#include "runtime/folders.h"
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

}  // namespace

StoreFiles LocateStore(std::string_view root_name) {
  const std::string file_name = std::string(root_name) + ".reg";
  {
    std::lock_guard lock(override_mutex);
    if (store_override) {
      return {store_override->user_folder / file_name,
              {store_override->default_folder / file_name},
              store_override->program_folder};
    }
  }
  StoreFiles files;
  // Without a configuration folder there is no user store: only defaults are read and nothing is
  // writable.
  if (auto config = runtime::UserConfigFolder()) files.user = *config / kOwner / "registry" / file_name;
  files.program_folder = shell::ProgramFolder();
  files.defaults = runtime::ShippedFileCandidates(fs::path("registry") / file_name, kOwner);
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
