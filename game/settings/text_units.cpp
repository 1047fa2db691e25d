#include "settings/text_units.h"

#include <cstddef>
#include <cstdint>

namespace settings {
namespace {

// Length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one character.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::uint32_t DecodeAt(std::string_view s, std::size_t at, std::size_t length) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (length == 1) return lead;
  std::uint32_t code = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3Fu);
  return code;
}

// Walks the characters of `s`, stopping before the one for which `fits(code point)` turns false.
template <class Fits>
std::string_view Prefix(std::string_view s, Fits fits) {
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(s[at]));
    if (at + length > s.size() || !fits(DecodeAt(s, at, length))) break;
    at += length;
  }
  return s.substr(0, at);
}

}  // namespace

int CountCharacters(std::string_view utf8) {
  int count = 0;
  Prefix(utf8, [&](std::uint32_t) {
    ++count;
    return true;
  });
  return count;
}

std::string_view CutToCharacters(std::string_view utf8, int characters) {
  int taken = 0;
  return Prefix(utf8, [&](std::uint32_t) { return taken++ < characters; });
}

std::string_view CutToCodePageBytes(std::string_view utf8, int bytes) {
  int used = 0;
  return Prefix(utf8, [&](std::uint32_t code) {
    const bool single = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
    used += single ? 1 : 2;
    return used <= bytes;
  });
}

}  // namespace settings
