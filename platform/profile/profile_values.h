// The values as the profile functions hand them over: names in the file's code page, values and
// defaults as a read gives them, integers read from text, and strings and lists of names copied
// into a caller's buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// A caller's UTF-8 section or key name as the file spells it: code page 932, without the blanks
// at its ends.
std::string EncodeName(std::string_view utf8);

// A value as a read gives it: one pair of matching quotes, double or single, around the whole
// value is taken off.
std::string_view ValueAsRead(std::string_view value);

// A caller's default as a read gives it: without the blanks at its end.
std::string_view DefaultAsRead(std::string_view fallback);

// An optional sign and the decimal digits that follow it, as a 32-bit number: 0 when there are no
// digits, exact from -2147483648 to 4294967295 (negative numbers in two's complement), and the
// nearer of those two ends beyond them.
std::uint32_t ParseInteger(std::string_view value);

// Copies at most size - 1 bytes of utf8, never half a character, and a NUL into buffer; returns
// the number of bytes copied before the NUL. A null buffer or a size of 0 receives nothing.
std::uint32_t CopyToBuffer(std::string_view utf8, char* buffer, std::uint32_t size);

// Copies the UTF-8 names into buffer, each ended by a NUL and the list by a second NUL; returns the
// bytes copied before that last NUL. When they do not fit, the list is cut after size - 2 bytes
// (never inside a character; the rest of those bytes are NULs), two NULs end it, and the result is
// size - 2. A null buffer or a size of 0 receives nothing; a size of 1 receives one NUL.
std::uint32_t CopyListToBuffer(const std::vector<std::string>& names, char* buffer, std::uint32_t size);

}  // namespace profile
