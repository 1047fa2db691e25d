// The keys of one root key as the caller sees them: the user's store read over the default shipped
// with the program.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

struct Value {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;  // as the query hands it out
};

struct Key {
  bool read_only = false;
  std::map<std::string, Value> values;  // by name folded to lower case; "" is the default value
};

class Hive {
 public:
  // Reads the store files of the root key called root_name now.
  static Hive Load(std::string_view root_name);

  // The key at a path of key names joined by "\", compared without regard to letter case ("" is
  // the root key itself), or null.
  const Key* Find(std::string_view path) const;

  // Whether the key may be changed: the key is not marked read-only, and the user's store, which
  // would take the change, can be written (or created).
  bool Writable(const Key& key) const { return !key.read_only && user_store_writable_; }

  // A key path in the form Find expects: names folded, empty names dropped.
  static std::string NormalisePath(std::string_view path);

 private:
  std::map<std::string, Key> keys_;
  bool user_store_writable_ = false;
};

}  // namespace registry
