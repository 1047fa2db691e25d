// Reading a binary version resource (VS_VERSIONINFO): the fixed file information, the string
// tables and the translations, with texts as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/module.h"

namespace module {

struct FixedFileInfo {
  std::uint32_t signature = 0;  // 0xFEEF04BD
  std::uint32_t structVersion = 0;
  std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
  std::uint32_t productVersionMS = 0, productVersionLS = 0;
  std::uint32_t fileFlagsMask = 0, fileFlags = 0;
  std::uint32_t fileOS = 0, fileType = 0, fileSubtype = 0;
  std::uint32_t fileDateMS = 0, fileDateLS = 0;
};

struct VersionStringTable {
  std::string key;                                           // e.g. "041104b0": language and code page in hexadecimal
  std::vector<std::pair<std::string, std::string>> strings;  // in stored order

  const std::string* Find(std::string_view name) const;
};

struct VersionInfo {
  FixedFileInfo fixed;
  std::vector<VersionStringTable> stringTables;
  std::vector<std::uint32_t> translations;  // language in the low word, code page in the high word

  // The string `name` of the first string table that has it, or null.
  const std::string* FindString(std::string_view name) const;
};

// Parses a version resource; nothing when the data are not a well-formed VS_VERSIONINFO.
WIN32_API std::optional<VersionInfo> ParseVersionInfo(const void* data, std::size_t size);
// The version resource (RT_VERSION, id 1) of a module; null for the running program.
WIN32_API std::optional<VersionInfo> ReadModuleVersion(HMODULE module);

}  // namespace module
