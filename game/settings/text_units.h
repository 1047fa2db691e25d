// Lengths of UTF-8 text in the units the settings file counts: characters, and bytes of the
// file's double-byte code page.
#pragma once

#include <string_view>

namespace settings {

int CountCharacters(std::string_view utf8);
// The longest prefix of at most `characters` characters.
std::string_view CutToCharacters(std::string_view utf8, int characters);
// The longest prefix that takes at most `bytes` bytes in the file's code page, where ASCII and
// half-width katakana take one byte and every other character two.
std::string_view CutToCodePageBytes(std::string_view utf8, int bytes);

}  // namespace settings
