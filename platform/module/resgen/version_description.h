// The text description of a version resource, an INI-like file:
//
//   [Resource]                      optional: Id (default 1), Language (default: the first translation's)
//   [FixedFileInfo]                 FileVersion, ProductVersion ("1.0.0.1" or "1, 0, 0, 1"), FileFlagsMask,
//                                   FileFlags, FileOS, FileType (a number, or APP / DLL), FileSubtype
//   [StringFileInfo 041104b0]       one section per string table, keyed language + code page;
//   Comments = DLL for KIRIMON      each line one string, in order; "quotes" keep outer blanks
//   [VarFileInfo]                   optional: Translation = 0x0411 0x04b0 [0x0409 0x04b0 ...]
//                                   (default: one pair per string table key)
//
// Blank lines and lines starting with '#' or ';' are ignored. The file is UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace resgen {

struct VersionDescription {
  std::uint16_t id = 1;
  std::uint16_t language = 0;
  bool languageGiven = false;
  std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
  std::uint32_t productVersionMS = 0, productVersionLS = 0;
  std::uint32_t fileFlagsMask = 0x3F;
  std::uint32_t fileFlags = 0;
  std::uint32_t fileOS = 0x00040004;
  std::uint32_t fileType = 1;
  std::uint32_t fileSubtype = 0;

  struct StringTable {
    std::string key;  // eight hexadecimal digits: language, then code page
    std::vector<std::pair<std::string, std::string>> strings;
  };
  std::vector<StringTable> stringTables;
  std::vector<std::uint32_t> translations;  // language in the low word, code page in the high word
};

// Throws std::runtime_error naming the file and line on anything malformed or unknown.
VersionDescription ReadVersionDescription(const std::filesystem::path& file);

// The language the resource is stored under: the one given, else the first translation's.
std::uint16_t ResourceLanguage(const VersionDescription& description);

}  // namespace resgen
