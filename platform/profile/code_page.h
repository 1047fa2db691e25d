// Conversion between the callers' UTF-8 and the profile file's code page 932 (Shift-JIS) text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

// Whether c may start a double-byte character of code page 932.
bool IsCp932LeadByte(char c);

// The length, 1 or 2 bytes, of the code page 932 character that starts at text[pos]: a lead byte
// counts as double-byte only when a valid trail byte follows it inside text.
std::size_t Cp932CharLength(std::string_view text, std::size_t pos);

// Both conversions never fail: a character that the target lacks, and a byte that is not valid
// in the source, each become "?".
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// The code page 932 text of utf8; nothing when it holds a character the code page lacks or bytes
// that are not UTF-8, so that a caller can refuse rather than store "?".
std::optional<std::string> Utf8ToCp932Exactly(std::string_view utf8);

// The longest prefix of utf8, at most max_bytes long, that does not end inside a character.
std::size_t Utf8PrefixLength(std::string_view utf8, std::size_t max_bytes);

}  // namespace profile
