#include "hive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/file_read.h"
#include "store_location.h"

namespace registry {
namespace {

namespace fs = std::filesystem;

bool IsWritable(const fs::path& path, mode_t kind) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind &&
         access(path.c_str(), kind == S_IFDIR ? W_OK | X_OK : W_OK) == 0;
}

// The user's store can take a change when its file can be written, or, while it does not exist,
// when the nearest folder that does exist on the way to it can be written.
bool CanWriteStore(const std::optional<fs::path>& file) {
  if (!file) return false;
  std::error_code error;
  if (fs::exists(*file, error)) return IsWritable(*file, S_IFREG);
  for (fs::path folder = file->parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (fs::exists(folder, error)) return IsWritable(folder, S_IFDIR);
    if (folder == folder.root_path()) break;
  }
  return false;
}

}  // namespace

// A store file that exists but cannot be read fails the whole root key: read without it, the
// keys would silently lose what that file changes.
std::optional<Hive> Hive::Load(std::string_view root_name) {
  const StoreFiles files = LocateStore(root_name);
  Hive hive;
  hive.keys_[""];
  // A store is read as it comes from the file: a large one, even of junk, is never held whole.
  const auto read = [&](const fs::path& file, std::string_view program_folder, bool shipped) {
    StoreReader reader(root_name);
    const runtime::FileRead done =
        runtime::ReadRegularFileInPieces(file, [&](std::string_view piece) { reader.Feed(piece); });
    if (done.status == runtime::ReadStatus::kRead) LayStore(hive.keys_, reader.Finish(), program_folder, shipped);
    return done.status;
  };
  for (const fs::path& candidate : files.defaults) {
    const runtime::ReadStatus status = read(candidate, files.program_folder, true);
    if (status == runtime::ReadStatus::kFailed) return std::nullopt;
    if (status == runtime::ReadStatus::kRead) break;
  }
  if (files.user && read(*files.user, {}, false) == runtime::ReadStatus::kFailed) return std::nullopt;
  hive.user_store_writable_ = CanWriteStore(files.user);
  return hive;
}

std::string Hive::NormalisePath(std::string_view path) { return JoinFolded(SplitKeyPath(path)); }

const Key* Hive::Find(std::string_view path) const {
  const auto it = keys_.find(std::string(path));
  return it == keys_.end() ? nullptr : &it->second;
}

}  // namespace registry
