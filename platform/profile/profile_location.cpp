#include "profile_location.h"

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
  const fs::path name(file_name);
  if (name.is_absolute()) return ProfileLocation{name, {}, false};
  // A bare name is one component; "." and ".." would step out of the configuration folder.
  if (file_name.empty() || file_name.find('/') != std::string_view::npos || file_name == "." ||
      file_name == "..") {
    return std::nullopt;
  }
  const auto config = runtime::UserConfigFolder();
  if (!config) return std::nullopt;
  return ProfileLocation{*config / name.stem() / name, DefaultCopies(name), true};
}

}  // namespace profile
