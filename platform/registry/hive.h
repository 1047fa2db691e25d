// The keys of one root key as the caller sees them: the user's store read over the default shipped
// with the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "key_tree.h"

namespace registry {

class Hive {
 public:
  // Reads the store files of the root key called root_name now. Nothing when a store file exists
  // but cannot be read as one: no regular file, too large, or not readable.
  static std::optional<Hive> Load(std::string_view root_name);

  // The key at a path of key names joined by "\", compared without regard to letter case ("" is
  // the root key itself), or null.
  const Key* Find(std::string_view path) const;

  // Whether the key may be changed: the key is not marked read-only, and the user's store, which
  // would take the change, can be written (or created).
  bool Writable(const Key& key) const { return !key.read_only && user_store_writable_; }

  // A key path in the form Find expects: names folded, empty names dropped.
  static std::string NormalisePath(std::string_view path);

 private:
  KeyTree keys_;
  bool user_store_writable_ = false;
};

}  // namespace registry
