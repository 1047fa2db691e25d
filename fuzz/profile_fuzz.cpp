// Fuzzes the profile file reader and writer on arbitrary file bytes. An input is a section name
// line, a key name line and then the file's bytes, so that the fuzzer can reach names the file holds.
//
// Beyond not crashing, it checks what every read promises: a copy never ends inside a character,
// and a value that was set reads back and setting it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "code_page.h"
#include "ini_text.h"
#include "profile_values.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::string_view TakeLine(std::string_view& input) {
  const std::size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return line;
}

void CheckRead(std::string_view file, std::string_view section, std::string_view key) {
  const auto value = profile::FindValue(file, section, key);
  if (!value) return;
  profile::ParseInteger(*value);
  const std::string utf8 = profile::Cp932ToUtf8(*value);
  for (const std::uint32_t size : {1u, 14u, 19u, 256u}) {
    std::string buffer(size, '\xAA');
    const std::uint32_t count = profile::CopyToBuffer(utf8, buffer.data(), size);
    Check(count < size && buffer[count] == '\0' && utf8.compare(0, count, buffer, 0, count) == 0);
    // The copy stops before a character start (or at the end), never inside a character.
    Check(count == utf8.size() || (static_cast<unsigned char>(utf8[count]) & 0xC0) != 0x80);
  }
}

void CheckWrite(std::string_view file, std::string_view section, std::string_view key) {
  section = profile::TrimBlanks(section);
  key = profile::TrimBlanks(key);
  if (!profile::IsWritableSectionName(section) || !profile::IsWritableKeyName(key)) return;
  const std::string_view value = "v\x96\xb6";
  const std::string written = profile::SetValue(file, section, key, value);
  const auto read_back = profile::FindValue(written, section, key);
  Check(read_back && *read_back == value);
  Check(profile::SetValue(written, section, key, value) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view section = TakeLine(input);
  const std::string_view key = TakeLine(input);
  CheckRead(input, profile::TrimBlanks(section), profile::TrimBlanks(key));
  CheckRead(input, profile::EncodeName(section), profile::EncodeName(key));
  CheckWrite(input, section, key);
  return 0;
}
