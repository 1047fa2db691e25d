#include "hive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "store_location.h"
#include "store_text.h"
#include "win32/registry.h"

namespace registry {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

Value MakeValue(const StoredValue& stored, std::string_view program_folder, bool expand) {
  Value value;
  value.type = stored.type;
  if (stored.type == REG_DWORD) {
    for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<std::uint8_t>(stored.number >> shift));
    return value;
  }
  std::string text = stored.text;
  constexpr std::string_view kProgramFolder = "%PROGRAMDIR%";
  for (std::size_t at = 0; expand && (at = text.find(kProgramFolder, at)) != std::string::npos;
       at += program_folder.size()) {
    text.replace(at, kProgramFolder.size(), program_folder);
  }
  value.data.assign(text.begin(), text.end());
  value.data.push_back(0);
  return value;
}

std::string JoinFolded(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '\\';
    path += FoldCase(name);
  }
  return path;
}

void ApplyStore(std::map<std::string, Key>& keys, const std::vector<StoredKey>& stored_keys,
                std::string_view program_folder, bool expand) {
  for (const StoredKey& stored : stored_keys) {
    const std::string path = JoinFolded(stored.path);
    if (stored.removed) {
      // The key and everything beneath it; the root key itself stays, emptied.
      std::erase_if(keys, [&path](const auto& entry) {
        const std::string& other = entry.first;
        return path.empty() || other == path ||
               (other.size() > path.size() && other.compare(0, path.size(), path) == 0 && other[path.size()] == '\\');
      });
      keys[""];
      continue;
    }
    // A key implies the keys on the way to it.
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) {
      keys[path.substr(0, at)];
    }
    Key& key = keys[path];
    key.read_only = key.read_only || stored.read_only;
    for (const StoredValue& value : stored.values) {
      if (value.removed)
        key.values.erase(FoldCase(value.name));
      else
        key.values[FoldCase(value.name)] = MakeValue(value, program_folder, expand);
    }
  }
}

}  // namespace

Hive Hive::Load(std::string_view root_name) {
  const StoreFiles files = LocateStore(root_name);
  Hive hive;
  hive.keys_[""];
  for (const fs::path& candidate : files.defaults) {
    if (auto text = ReadFile(candidate)) {
      ApplyStore(hive.keys_, ParseStore(*text, root_name), files.program_folder, true);
      break;
    }
  }
  if (files.user) {
    if (auto text = ReadFile(*files.user)) ApplyStore(hive.keys_, ParseStore(*text, root_name), {}, false);
  }
  hive.user_store_writable_ = CanWriteStore(files.user);
  return hive;
}

std::string Hive::NormalisePath(std::string_view path) { return JoinFolded(SplitKeyPath(path)); }

const Key* Hive::Find(std::string_view path) const {
  const auto it = keys_.find(std::string(path));
  return it == keys_.end() ? nullptr : &it->second;
}

}  // namespace registry
