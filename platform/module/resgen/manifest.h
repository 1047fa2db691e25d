// The resource manifest: one resource per line, "<type> <id> <language> <file>".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace resgen {

struct ResourceEntry {
  std::uint16_t type = 0;
  std::uint16_t id = 0;
  std::uint16_t language = 0;
  std::filesystem::path file;  // absolute, or relative to the manifest's folder already resolved
};

// Reads a manifest. Type and id are decimal, the language hexadecimal with a 0x prefix, the file
// name is the rest of the line and is taken relative to the manifest's folder unless absolute.
// A '#' at the start of a line or after white space starts a comment. Throws std::runtime_error
// naming the file and line on any malformed line or repeated (type, id, language).
std::vector<ResourceEntry> ReadManifest(const std::filesystem::path& manifest);

// Parses "0x0411"-style hexadecimal or plain decimal numbers up to 0xFFFF; throws on anything else.
std::uint16_t ParseHexWord(const std::string& text);
std::uint16_t ParseDecimalWord(const std::string& text);

}  // namespace resgen
