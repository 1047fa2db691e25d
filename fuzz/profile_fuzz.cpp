// Fuzzes the profile file reader and writer on arbitrary file bytes. An input is a section name
// line, a key name line and then the file's bytes, so that the fuzzer can reach names the file holds.
//
// Beyond not crashing, it checks what every read promises and that reading, listing and changing
// agree: a copy never ends inside a character; listed keys of listed sections read; a value that
// was set reads back and setting it again changes nothing; a deleted key or section reads as
// missing, deleting it again changes nothing, and the other keys keep their values; a list copied
// into a small buffer is cut as promised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

bool StartsCharacter(std::string_view utf8, std::size_t at) {
  return at == utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80;
}

constexpr std::uint32_t kSizes[] = {1, 2, 3, 7, 14, 19, 256};

// The names of a listing whose reads and deletes are checked: the first and the last few. Each
// such check walks the whole file, so checking every name of a file of many short lines would make
// an input cost the square of its length and the fuzzing slow to a crawl once the corpus holds
// long files; the fuzzer brings any name to either end by moving its line.
constexpr std::size_t kNamesAtEachEnd = 2;

std::vector<std::string_view> Sampled(const std::vector<std::string_view>& names) {
  if (names.size() <= 2 * kNamesAtEachEnd) return names;
  std::vector<std::string_view> sample(names.begin(), names.begin() + kNamesAtEachEnd);
  sample.insert(sample.end(), names.end() - kNamesAtEachEnd, names.end());
  return sample;
}

void CheckRead(std::string_view file, std::string_view section, std::string_view key) {
  const auto value = profile::FindValue(file, section, key);
  if (!value) return;
  profile::ParseInteger(profile::ValueAsRead(*value));
  const std::string utf8 = profile::Cp932ToUtf8(profile::ValueAsRead(*value));
  for (const std::uint32_t size : kSizes) {
    std::string buffer(size, '\xAA');
    const std::uint32_t count = profile::CopyToBuffer(utf8, buffer.data(), size);
    Check(count < size && buffer[count] == '\0' && utf8.compare(0, count, buffer, 0, count) == 0);
    Check(StartsCharacter(utf8, count));
  }
}

// The names as a listing hands them over, and what buffers of every size receive of them.
void CheckList(const std::vector<std::string_view>& names) {
  std::vector<std::string> utf8;
  std::string list;
  for (const std::string_view name : names) {
    Check(!name.empty());
    utf8.push_back(profile::Cp932ToUtf8(name));
    list.append(utf8.back()).push_back('\0');
  }
  for (const std::uint32_t size : kSizes) {
    std::string buffer(size + 1, '\xAA');
    const std::uint32_t count = profile::CopyListToBuffer(utf8, buffer.data(), size);
    Check(buffer[size] == '\xAA');
    if (list.size() < size) {
      Check(count == list.size() && buffer.compare(0, count, list) == 0 && buffer[count] == '\0');
    } else if (size >= 2) {
      Check(count == size - 2 && buffer[size - 2] == '\0' && buffer[size - 1] == '\0');
      // The start of the list, cut where a character starts, and NULs after it.
      std::size_t same = 0;
      while (same < count && buffer[same] == list[same]) ++same;
      Check(StartsCharacter(list, same));
      for (std::size_t i = same; i < count; ++i) Check(buffer[i] == '\0');
    } else {
      Check(count == 0 && buffer[0] == '\0');
    }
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

// Every listing is a list of names; the sampled listed keys of the sampled listed sections read.
// A deleted key or section reads as missing, deleting it again changes nothing, and the other
// sampled keys keep their values.
void CheckListingAndDelete(std::string_view file, std::string_view section, std::string_view key) {
  section = profile::TrimBlanks(section);
  key = profile::TrimBlanks(key);
  const std::string without_key = profile::DeleteKey(file, section, key);
  Check(!profile::FindValue(without_key, section, key));
  Check(profile::DeleteKey(without_key, section, key) == without_key);
  const std::string without_section = profile::DeleteSection(file, section);
  Check(profile::KeyNames(without_section, section).empty());
  Check(!profile::FindValue(without_section, section, key));
  Check(profile::DeleteSection(without_section, section) == without_section);

  // A delete that changed nothing left every other key as it was, with nothing to check.
  const bool key_deleted = without_key != file;
  const bool section_deleted = without_section != file;

  const auto sections = profile::SectionNames(file);
  CheckList(sections);
  for (const std::string_view other_section : Sampled(sections)) {
    const auto keys = profile::KeyNames(file, other_section);
    CheckList(keys);
    // Deleting a listed section removes its header, so equal results mean the same name. Asked
    // only of a section that lost a key, since it walks the whole file.
    const auto same_section = [&] { return profile::DeleteSection(file, other_section) == without_section; };
    for (const std::string_view other_key : Sampled(keys)) {
      const auto before = profile::FindValue(file, other_section, other_key);
      Check(before.has_value());
      if (key_deleted) {
        const auto after_key = profile::FindValue(without_key, other_section, other_key);
        if (after_key) {
          Check(*after_key == *before);
        } else {
          Check(same_section() && profile::DeleteKey(file, other_section, other_key) == without_key);
        }
      }
      if (section_deleted) {
        const auto after_section = profile::FindValue(without_section, other_section, other_key);
        if (after_section) {
          Check(*after_section == *before);
        } else {
          Check(same_section());
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view section = TakeLine(input);
  const std::string_view key = TakeLine(input);
  CheckRead(input, profile::TrimBlanks(section), profile::TrimBlanks(key));
  CheckRead(input, profile::EncodeName(section), profile::EncodeName(key));
  CheckWrite(input, section, key);
  CheckListingAndDelete(input, section, key);
  return 0;
}
