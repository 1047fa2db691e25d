// Fuzzes the registry store's reader on arbitrary file bytes: the default store's text, a NUL, and
// the user's store's text, read and laid over each other as an open does.
//
// Beyond not crashing, it checks what the keys promise: every key's path is folded and names no
// empty key, the keys on the way to every key exist, the root key exists, a double word has four
// bytes and a text ends with its NUL; and a text value written back in the store's quoted form
// reads as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "key_tree.h"
#include "store_text.h"
#include "win32/registry.h"

namespace {

constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE";

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

void CheckStoredKeys(const std::vector<registry::StoredKey>& keys) {
  for (const registry::StoredKey& key : keys) {
    for (const std::string& name : key.path) Check(!name.empty() && name.find('\\') == std::string::npos);
    if (key.removed) Check(key.values.empty());
    for (const registry::StoredValue& value : key.values) {
      if (value.removed || value.type != REG_SZ) continue;
      // Written back, the name and the text read as themselves.
      const std::string line = "[" + std::string(kRoot) + "\\k]\n" + Quoted(value.name) + "=" + Quoted(value.text);
      const auto again = registry::ParseStore(line, kRoot);
      Check(again.size() == 1 && again[0].values.size() == 1);
      Check(again[0].values[0].name == value.name && again[0].values[0].text == value.text);
    }
  }
}

void CheckTree(const registry::KeyTree& keys) {
  Check(keys.contains(""));
  for (const auto& [path, key] : keys) {
    Check(registry::FoldCase(path) == path);
    Check(path.find("\\\\") == std::string::npos && !path.starts_with('\\') && !path.ends_with('\\'));
    const std::size_t parent = path.rfind('\\');
    Check(keys.contains(parent == std::string::npos ? std::string() : path.substr(0, parent)));
    for (const auto& [name, value] : key.values) {
      Check(registry::FoldCase(name) == name);
      if (value.type == REG_DWORD) Check(value.data.size() == 4);
      if (value.type == REG_SZ) Check(!value.data.empty() && value.data.back() == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view shipped = input.substr(0, split);
  const std::string_view user = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  registry::KeyTree keys;
  const auto shipped_keys = registry::ParseStore(shipped, kRoot);
  CheckStoredKeys(shipped_keys);
  registry::LayStore(keys, shipped_keys, "/opt/q\"uote %PROGRAMDIR%", true);
  const auto user_keys = registry::ParseStore(user, kRoot);
  CheckStoredKeys(user_keys);
  registry::LayStore(keys, user_keys, {}, false);
  CheckTree(keys);
  return 0;
}
