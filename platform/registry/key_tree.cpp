/*
 * Builds the map of keys from parsed store files: LayStore applies each stored key in order, so a
 * later file, or a later section in the same file, overrides or hides what came before, and
 * MakeValue turns each stored value into the bytes a query returns.
 */
#include "key_tree.h"

#include "win32/registry.h"

namespace registry {
namespace {

Value MakeValue(const StoredValue& stored, std::string_view program_folder, bool expand) {
  Value value;
  value.type = stored.type;
  if (stored.type == REG_DWORD) {
    // A DWORD is stored low byte first, so 0x1f becomes 1f 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<std::uint8_t>(stored.number >> shift));
    return value;
  }
  std::string text = stored.text;
  constexpr std::string_view kProgramFolder = "%PROGRAMDIR%";
  // The search resumes after the inserted folder, so a folder whose own name contains %PROGRAMDIR%
  // is not expanded again; when expand is false the loop never runs.
  for (std::size_t at = 0; expand && (at = text.find(kProgramFolder, at)) != std::string::npos;
       at += program_folder.size()) {
    text.replace(at, kProgramFolder.size(), program_folder);
  }
  value.data.assign(text.begin(), text.end());
  // Text values carry their ending NUL, and the data size counts it.
  value.data.push_back(0);
  return value;
}

}  // namespace

std::string JoinFolded(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '\\';
    path += FoldCase(name);
  }
  return path;
}

void LayStore(KeyTree& keys, const std::vector<StoredKey>& stored_keys, std::string_view program_folder, bool expand) {
  // The root key exists even when a store adds nothing.
  keys[""];
  for (const StoredKey& stored : stored_keys) {
    const std::string path = JoinFolded(stored.path);
    if (stored.removed) {
      // The key and everything beneath it; the root key itself stays, emptied.
      std::erase_if(keys, [&path](const auto& entry) {
        const std::string& other = entry.first;
        // An empty path removes the root, which clears every key; the backslash check keeps
        // removing "ab" from touching "abc".
        return path.empty() || other == path ||
               (other.size() > path.size() && other.compare(0, path.size(), path) == 0 && other[path.size()] == '\\');
      });
      keys[""];
      continue;
    }
    // A key implies the keys on the way to it.
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) {
      // Each prefix before a backslash is made, so "a\b\c" also creates "a" and "a\b".
      keys[path.substr(0, at)];
    }
    Key& key = keys[path];
    // Read-only only accumulates: once any store marks the key, later stores cannot clear it.
    key.read_only = key.read_only || stored.read_only;
    for (const StoredValue& value : stored.values) {
      if (value.removed)
        key.values.erase(FoldCase(value.name));
      else
        key.values[FoldCase(value.name)] = MakeValue(value, program_folder, expand);
    }
  }
}

}  // namespace registry
