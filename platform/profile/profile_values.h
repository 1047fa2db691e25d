// The values as the profile functions hand them over: names in the file's code page, integers
// read from text, and strings copied into a caller's buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace profile {

// A caller's UTF-8 section or key name as the file spells it: code page 932, without the blanks
// at its ends.
std::string EncodeName(std::string_view utf8);

// An optional sign and the decimal digits that follow it; 0 when there are none. Values beyond
// 32 bits stop at the nearest 32-bit signed limit.
std::int32_t ParseInteger(std::string_view value);

// Copies at most size - 1 bytes of utf8, never half a character, and a NUL into buffer; returns
// the number of bytes copied before the NUL. A null buffer or a size of 0 receives nothing.
std::uint32_t CopyToBuffer(std::string_view utf8, char* buffer, std::uint32_t size);

}  // namespace profile
