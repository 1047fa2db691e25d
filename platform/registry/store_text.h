// The text of one registry store file. The format is described in README.md beside this file.
#pragma once

#include <cstddef>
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

// Reads a store file's text a piece at a time, as it comes from the file, so that a large file is
// never held whole: only the line being read is kept. The keys of the root key called root_name,
// in the order they appear; sections of other root keys and lines that cannot be read, those longer
// than kMaxLineBytes among them, are skipped.
class StoreReader {
 public:
  static constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

  explicit StoreReader(std::string_view root_name);
  void Feed(std::string_view bytes);
  // The keys read, the last line's included.
  std::vector<StoredKey> Finish();

 private:
  void EndLine();
  void TakeLine(std::string_view line);

  std::string root_name_;
  std::vector<StoredKey> keys_;
  std::string line_;
  bool overlong_ = false;
  bool first_line_ = true;
  // Values belong to the last section that was read; after a skipped section they are skipped too.
  bool in_key_ = false;
};

// The keys of a whole store text, as a StoreReader reads them.
std::vector<StoredKey> ParseStore(std::string_view text, std::string_view root_name);

// The key names of a path joined by "\", empty names left out.
std::vector<std::string> SplitKeyPath(std::string_view path);

// ASCII letters in lower case, all other bytes as they are.
std::string FoldCase(std::string_view text);

}  // namespace registry
