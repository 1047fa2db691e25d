/*
 * Turns what callers pass and what a profile read finds into the forms the profile functions hand
 * back: names are converted and trimmed, quotes and trailing blanks are stripped, integers are
 * parsed with clamping, and strings or NUL-ended name lists are copied into fixed-size caller
 * buffers. The functions keep no state and work only on their arguments.
 */
#include "profile_values.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "code_page.h"
#include "ini_text.h"

namespace profile {

std::string EncodeName(std::string_view utf8) { return std::string(TrimBlanks(Utf8ToCp932(utf8))); }

std::string_view ValueAsRead(std::string_view value) {
  // The size check keeps a lone quote as a value of its own rather than an empty quoted one; "a'
  // keeps both quotes because the last byte must match the first.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view DefaultAsRead(std::string_view fallback) {
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.remove_suffix(1);
  return fallback;
}

std::uint32_t ParseInteger(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  // The clamp is 4294967295 for a positive number and 2147483648 for a negative one, so
  // "-3000000000" stops at 2147483648 and is returned as 0x80000000.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::uint32_t>::max();
  std::int64_t magnitude = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') break;
    magnitude = magnitude * 10 + (c - '0');
    // Clamping as soon as the limit is reached keeps magnitude far inside int64, however many
    // digits follow; the first non-digit ends the number, so "12ab" gives 12.
    if (magnitude >= limit) {
      magnitude = limit;
      break;
    }
  }
  return static_cast<std::uint32_t>(negative ? -magnitude : magnitude);
}

std::uint32_t CopyToBuffer(std::string_view utf8, char* buffer, std::uint32_t size) {
  if (buffer == nullptr || size == 0) return 0;
  // One byte is held back for the NUL.
  const std::size_t length = Utf8PrefixLength(utf8, size - 1);
  std::memcpy(buffer, utf8.data(), length);
  buffer[length] = '\0';
  return static_cast<std::uint32_t>(length);
}

std::uint32_t CopyListToBuffer(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
  if (buffer == nullptr || size == 0) return 0;
  std::string list;
  for (const std::string& name : names) list.append(name).push_back('\0');
  // Every name already ends in its NUL, so one more byte is needed for the list's end; up to two
  // NULs are written when room allows, and an empty list writes only NULs and returns 0.
  if (list.size() < size) {
    std::memcpy(buffer, list.data(), list.size());
    std::memset(buffer + list.size(), 0, std::min<std::size_t>(2, size - list.size()));
    return static_cast<std::uint32_t>(list.size());
  }
  // A single byte cannot hold a name's NUL and the list's NUL, so it gets one NUL.
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  // Two bytes are held back for the ending NULs and every byte after the kept prefix is zeroed;
  // with size 4 and "ab\0c\0" the buffer becomes "ab\0\0" and the result is 2, which is size - 2
  // whatever was kept.
  const std::size_t kept = Utf8PrefixLength(list, size - 2);
  std::memcpy(buffer, list.data(), kept);
  std::memset(buffer + kept, 0, size - kept);
  return size - 2;
}

}  // namespace profile
