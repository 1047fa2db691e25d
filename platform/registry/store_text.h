// The text of one registry store file. The format is described in README.md beside this file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

struct StoredValue {
  std::string name;      // empty for the key's default value, written @
  bool removed = false;  // "name"=- : hides the value that a store below defines
  std::uint32_t type = 0;
  std::string text;          // REG_SZ
  std::uint32_t number = 0;  // REG_DWORD
};

struct StoredKey {
  std::vector<std::string> path;  // the key names below the root key, as written
  bool removed = false;           // [-...] : hides the key and everything beneath it
  bool read_only = false;
  std::vector<StoredValue> values;
};

// The keys of a store file for the root key called root_name, in the order they appear. Sections
// of other root keys and lines that cannot be read are skipped.
std::vector<StoredKey> ParseStore(std::string_view text, std::string_view root_name);

// The key names of a path joined by "\", empty names left out.
std::vector<std::string> SplitKeyPath(std::string_view path);

// ASCII letters in lower case, all other bytes as they are.
std::string FoldCase(std::string_view text);

}  // namespace registry
