// The keys of one root key as the store files build them: each file's keys laid over those of the
// files before it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store_text.h"

namespace registry {

struct Value {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;  // as the query hands it out
};

struct Key {
  bool read_only = false;
  std::map<std::string, Value> values;  // by name folded to lower case; "" is the default value
};

// Every key by its path of folded names joined by "\"; "" is the root key itself.
using KeyTree = std::map<std::string, Key>;

// Lays the keys of one store file over the tree: adds keys (and the keys on the way to them),
// sets and hides values, hides keys with everything beneath them. With expand, %PROGRAMDIR% in a
// text value stands for program_folder. The root key stays, even when hidden.
void LayStore(KeyTree& keys, const std::vector<StoredKey>& stored_keys, std::string_view program_folder, bool expand);

// Key names joined by "\", each folded to lower case: the form of a path in the tree.
std::string JoinFolded(const std::vector<std::string>& names);

}  // namespace registry
