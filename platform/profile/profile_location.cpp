#include "profile_location.h"

#include <algorithm>
#include <string>

#include "profile_testing.h"
#include "runtime/folders.h"

namespace profile {
namespace {

namespace fs = std::filesystem;

fs::path& DefaultCopyFolderForTesting() {
  static fs::path folder;
  return folder;
}

std::vector<fs::path> DefaultCopies(const fs::path& name) {
  if (!DefaultCopyFolderForTesting().empty()) return {DefaultCopyFolderForTesting() / name};
  return runtime::ShippedFileCandidates(name, name.stem().string());
}

}  // namespace

namespace testing {
void SetDefaultCopyFolder(fs::path folder) { DefaultCopyFolderForTesting() = std::move(folder); }
}  // namespace testing

std::optional<ProfileLocation> Locate(std::string_view file_name) {
  std::string spelled(file_name);
  // A name that starts with "/" is a path of this system, "\" and all: a name a user chose. The
  // game's own names never start so.
  if (!spelled.starts_with('/')) std::replace(spelled.begin(), spelled.end(), '\\', '/');
  const fs::path name(spelled);
  if (!name.has_filename()) return std::nullopt;
  if (name.is_absolute()) return ProfileLocation{name, {}, false};
  if (spelled.find('/') != std::string::npos) {
    std::error_code error;
    fs::path file = fs::absolute(name, error);
    if (error) return std::nullopt;
    return ProfileLocation{std::move(file), {}, false};
  }
  // A bare name is one component; "." and ".." would step out of the configuration folder.
  if (name == "." || name == "..") return std::nullopt;
  const auto config = runtime::UserConfigFolder();
  if (!config) return std::nullopt;
  return ProfileLocation{*config / name.stem() / name, DefaultCopies(name), true};
}

}  // namespace profile
