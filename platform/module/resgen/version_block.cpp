/*
 * Encodes a VersionDescription as a VS_VERSIONINFO tree. Block builds each node from the bottom up
 * in its own byte buffer, children first, then appends it to its parent, and patches the node's
 * length word once its size is known. Utf16 turns UTF-8 texts into UTF-16, and Bytes lays out
 * little-endian words and 4-byte padding.
 */
#include "version_block.h"

#include <stdexcept>
#include <string>

namespace resgen {
namespace {

std::u16string Utf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the count of continuation bytes: 110xxxxx gives 1, 1110xxxx
    // gives 2 and 11110xxx gives 3. Any other byte with the top bit set is rejected.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
      throw std::runtime_error("text is not UTF-8: \"" + text + "\"");
    // Keeps the lead's payload bits. For "é" (C3 A9), 0xC3 & 0x1F is 0x03, and the loop below
    // makes (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) throw std::runtime_error("text is not UTF-8: \"" + text + "\"");
      code = code << 6 | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // A code point above 0xFFFF becomes a surrogate pair, e.g. U+1F600 gives 0xD83D then 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

class Bytes {
 public:
  void Word(std::uint32_t value) {
    data_.push_back(static_cast<std::uint8_t>(value));
    data_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void Dword(std::uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  void Text(const std::u16string& text) {
    for (char16_t c : text) Word(c);
    Word(0);
  }
  void Align() {
    while (data_.size() % 4 != 0) data_.push_back(0);
  }
  void Append(const std::vector<std::uint8_t>& more) { data_.insert(data_.end(), more.begin(), more.end()); }
  std::vector<std::uint8_t>& Data() { return data_; }

 private:
  std::vector<std::uint8_t> data_;
};

enum class ValueType : std::uint16_t { Binary = 0, Text = 1 };

// One block with its value already encoded; valueLength is in the unit the block's type uses
// (bytes for binary values, characters for text).
std::vector<std::uint8_t> Block(const std::string& key, ValueType type, const std::vector<std::uint8_t>& value,
                                std::uint32_t valueLength, const std::vector<std::vector<std::uint8_t>>& children) {
  Bytes block;
  block.Word(0);  // length, patched below
  block.Word(valueLength);
  block.Word(static_cast<std::uint16_t>(type));
  block.Text(Utf16(key));
  block.Align();
  block.Append(value);
  for (const auto& child : children) {
    block.Align();
    block.Append(child);
  }
  auto& data = block.Data();
  if (data.size() > 0xFFFF) throw std::runtime_error("version block \"" + key + "\" is longer than 65535 bytes");
  // The length covers the header, key, padding, value and children. It does not cover padding
  // after the last child, which the parent's Align adds.
  data[0] = static_cast<std::uint8_t>(data.size());
  data[1] = static_cast<std::uint8_t>(data.size() >> 8);
  return std::move(data);
}

std::vector<std::uint8_t> FixedFileInfo(const VersionDescription& d) {
  Bytes info;
  // Thirteen dwords, 52 bytes: the signature, the structure version, the described fields, and the
  // two date words left at zero.
  for (std::uint32_t value :
       {0xFEEF04BDu, 0x00010000u, d.fileVersionMS, d.fileVersionLS, d.productVersionMS, d.productVersionLS,
        d.fileFlagsMask, d.fileFlags, d.fileOS, d.fileType, d.fileSubtype, 0u, 0u})
    info.Dword(value);
  return std::move(info.Data());
}

std::vector<std::uint8_t> StringBlock(const std::string& name, const std::string& value) {
  Bytes text;
  const std::u16string wide = Utf16(value);
  text.Text(wide);
  // The value length counts UTF-16 units with the terminator, e.g. "1.0" gives 4 while the value
  // takes 8 bytes.
  return Block(name, ValueType::Text, text.Data(), static_cast<std::uint32_t>(wide.size() + 1), {});
}

}  // namespace

std::vector<std::uint8_t> BuildVersionBlock(const VersionDescription& description) {
  std::vector<std::vector<std::uint8_t>> children;
  // StringFileInfo and VarFileInfo are each left out when empty, and come in that order when both
  // are present.
  if (!description.stringTables.empty()) {
    std::vector<std::vector<std::uint8_t>> tables;
    for (const auto& table : description.stringTables) {
      std::vector<std::vector<std::uint8_t>> strings;
      for (const auto& [name, value] : table.strings) strings.push_back(StringBlock(name, value));
      tables.push_back(Block(table.key, ValueType::Text, {}, 0, strings));
    }
    children.push_back(Block("StringFileInfo", ValueType::Text, {}, 0, tables));
  }
  if (!description.translations.empty()) {
    Bytes pairs;
    // Each translation is one dword, with the language in the low word, so the binary value takes
    // 4 bytes per translation.
    for (std::uint32_t translation : description.translations) pairs.Dword(translation);
    const auto size = static_cast<std::uint32_t>(pairs.Data().size());
    children.push_back(Block("VarFileInfo", ValueType::Text, {}, 0,
                             {Block("Translation", ValueType::Binary, pairs.Data(), size, {})}));
  }
  const auto fixed = FixedFileInfo(description);
  return Block("VS_VERSION_INFO", ValueType::Binary, fixed, static_cast<std::uint32_t>(fixed.size()), children);
}

}  // namespace resgen
