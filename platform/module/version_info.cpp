/*
 * Parses a binary VS_VERSIONINFO resource into a VersionInfo. ParseBlock walks the length-prefixed
 * block tree recursively, checking bounds at each step, and Utf16Text decodes keys and text values
 * to UTF-8. ParseVersionInfo reads the 13 fixed dwords from the root's value, then collects string
 * tables and translations from the root's children. ReadModuleVersion finds resource 1 of type
 * RT_VERSION in a module and hands its bytes to the parser.
 */
#include "module/version_info.h"

#include <cstring>

namespace module {
namespace {

// One block of the version tree: length, value length, type, UTF-16 key, value, children, with
// the value and every child starting on a four-byte boundary.
struct Block {
  std::string key;
  // Points into the parsed buffer and owns nothing, so a Block must not outlive the resource
  // bytes.
  const std::uint8_t* value = nullptr;
  std::size_t valueBytes = 0;
  std::vector<Block> children;
};

std::uint16_t Word(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40.
std::size_t Aligned(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 text from `at` up to its terminating zero or `end`; `length` gets the bytes read,
// terminator included. Nothing when the text runs past `end` unterminated and `needZero`.
std::optional<std::string> Utf16Text(const std::uint8_t* at, const std::uint8_t* end, bool needZero,
                                     std::size_t& length) {
  std::string text;
  const std::uint8_t* p = at;
  // The loop stops at the terminator or when fewer than two bytes remain, so an odd trailing byte
  // is never read.
  for (; p + 2 <= end; p += 2) {
    char32_t code = Word(p);
    if (code == 0) {
      length = static_cast<std::size_t>(p + 2 - at);
      return text;
    }
    // A high surrogate followed by a low one forms a single code point: 0xD83D 0xDE00 gives
    // 0x1F600. An unpaired surrogate reaches AppendUtf8 as it is.
    if (code >= 0xD800 && code < 0xDC00 && p + 4 <= end && Word(p + 2) >= 0xDC00 && Word(p + 2) < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (Word(p + 2) - 0xDC00u);
      p += 2;
    }
    AppendUtf8(text, code);
  }
  if (needZero) return std::nullopt;
  length = static_cast<std::size_t>(p - at);
  return text;
}

std::optional<Block> ParseBlock(const std::uint8_t* start, std::size_t available, int depth) {
  // The depth limit caps recursion at nine levels, counting the root as level 0.
  if (available < 6 || depth > 8) return std::nullopt;
  const std::size_t length = Word(start);
  const std::size_t valueLength = Word(start + 2);
  const bool text = Word(start + 4) == 1;
  if (length < 6 || length > available) return std::nullopt;
  const std::uint8_t* end = start + length;
  Block block;
  std::size_t keyBytes = 0;
  auto key = Utf16Text(start + 6, end, true, keyBytes);
  if (!key) return std::nullopt;
  block.key = std::move(*key);
  // The header is six bytes: length, value length and type. The root key "VS_VERSION_INFO" takes
  // 32 bytes with its terminator, so its value starts at Aligned(38) = 40.
  std::size_t offset = Aligned(6 + keyBytes);
  // A text value's length counts UTF-16 units, so it is doubled to get bytes.
  block.valueBytes = text ? valueLength * 2 : valueLength;
  if (offset + block.valueBytes > length) {
    if (!text || offset > length) return std::nullopt;
    block.valueBytes = length - offset;  // some writers count a text value in bytes
  }
  block.value = start + offset;
  offset = Aligned(offset + block.valueBytes);
  // Any remainder of at least header size is parsed as children; a shorter tail is ignored.
  while (offset + 6 <= length) {
    auto child = ParseBlock(start + offset, length - offset, depth + 1);
    if (!child) return std::nullopt;
    // The child's own length is re-read to advance. ParseBlock has already required it to be at
    // least 6, so the loop always moves forward.
    offset = Aligned(offset + Word(start + offset));
    block.children.push_back(std::move(*child));
  }
  return block;
}

std::uint32_t Dword(const std::uint8_t* at) {
  std::uint32_t value = 0;
  std::memcpy(&value, at, 4);  // the resource is little-endian, as is every target
  return value;
}

}  // namespace

const std::string* VersionStringTable::Find(std::string_view name) const {
  for (const auto& [entryName, value] : strings)
    if (entryName == name) return &value;
  return nullptr;
}

const std::string* VersionInfo::FindString(std::string_view name) const {
  for (const auto& table : stringTables)
    if (const std::string* value = table.Find(name)) return value;
  return nullptr;
}

std::optional<VersionInfo> ParseVersionInfo(const void* data, std::size_t size) {
  if (data == nullptr) return std::nullopt;
  const auto root = ParseBlock(static_cast<const std::uint8_t*>(data), size, 0);
  // A 52-byte value holds exactly the 13 dwords of fixed info that are read below.
  if (!root || root->key != "VS_VERSION_INFO" || root->valueBytes != 52) return std::nullopt;
  VersionInfo info;
  std::uint32_t* fields[] = {&info.fixed.signature,     &info.fixed.structVersion,    &info.fixed.fileVersionMS,
                             &info.fixed.fileVersionLS, &info.fixed.productVersionMS, &info.fixed.productVersionLS,
                             &info.fixed.fileFlagsMask, &info.fixed.fileFlags,        &info.fixed.fileOS,
                             &info.fixed.fileType,      &info.fixed.fileSubtype,      &info.fixed.fileDateMS,
                             &info.fixed.fileDateLS};
  for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = Dword(root->value + 4 * i);
  if (info.fixed.signature != 0xFEEF04BDu) return std::nullopt;
  for (const Block& child : root->children) {
    if (child.key == "StringFileInfo") {
      for (const Block& table : child.children) {
        VersionStringTable strings{table.key, {}};
        for (const Block& entry : table.children) {
          std::size_t ignored = 0;
          // needZero is false, so Utf16Text always returns text here and the dereference below has
          // a value.
          auto value = Utf16Text(entry.value, entry.value + entry.valueBytes, false, ignored);
          strings.strings.emplace_back(entry.key, std::move(*value));
        }
        info.stringTables.push_back(std::move(strings));
      }
    } else if (child.key == "VarFileInfo") {
      for (const Block& var : child.children) {
        if (var.key != "Translation") continue;
        // Each four bytes form one language and code-page pair; a trailing partial group is
        // dropped.
        for (std::size_t i = 0; i + 4 <= var.valueBytes; i += 4) info.translations.push_back(Dword(var.value + i));
      }
    }
  }
  return info;
}

std::optional<VersionInfo> ReadModuleVersion(HMODULE module) {
  // Only the loaded handle is checked for null before parsing.
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_VERSION);
  const HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return std::nullopt;
  auto info = ParseVersionInfo(LockResource(loaded), SizeofResource(module, found));
  // The resource is freed only after parsing. Every string in info is a copy, so nothing in the
  // result points into the resource.
  FreeResource(loaded);
  return info;
}

}  // namespace module
