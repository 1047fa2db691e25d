#include "settings/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "settings/text_units.h"
#include "win32/profile.h"

namespace settings {
namespace {

// The file holds counts as 16-bit numbers. The platform's 32-bit number is read signed, as the
// game's long integers are ("4294967295" reads as -1, as "-1" does); a value outside 16 bits
// counts as the nearest one that fits instead of wrapping around.
std::int16_t Narrow(UINT value) {
  const auto wide = static_cast<std::int32_t>(value);
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(wide, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::string FixedField(std::string_view text, int width) {
  std::string field(CutToCharacters(text, width));
  field.append(static_cast<std::size_t>(width - CountCharacters(field)), ' ');
  return field;
}

std::string StageSectionName(std::int16_t stage) { return "puzzle_no." + std::to_string(stage); }

std::string StageSection(std::int16_t stage) { return NameField(StageSectionName(stage)); }

std::string RowKey(int row) { return "data_no." + std::to_string(row); }

namespace {

// The game's reads are sized in bytes of the file's code page.
constexpr int kRowReadSize = 14;
constexpr int kNameReadSize = kStoredNameBytes + 1;

}  // namespace

UINT Source::ReadInt(const char* section, const char* key, INT fallback) const {
  return snapshot_ ? snapshot_->GetInt(section, key, fallback)
                   : GetPrivateProfileIntA(section, key, fallback, file_.c_str());
}

void Source::ReadString(const char* section, const char* key, const char* fallback, char* buffer, DWORD size) const {
  if (snapshot_)
    snapshot_->GetString(section, key, fallback, buffer, size);
  else
    GetPrivateProfileStringA(section, key, fallback, buffer, size, file_.c_str());
}

namespace {

// A value as a read of `size` bytes of the file's code page gives it: at most size - 1 of them,
// never half a double-byte character. The platform's read counts the bytes of the UTF-8 it hands
// back, where one byte of the code page can take three (a half-width katakana), so the buffer is
// large enough for that and the value is cut here.
std::string ReadValue(const Source& source, const std::string& section, const std::string& key, const char* fallback,
                      int size) {
  std::vector<char> buffer(static_cast<std::size_t>(3 * size));
  source.ReadString(section.c_str(), key.c_str(), fallback, buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::string(CutToCodePageBytes(buffer.data(), size - 1));
}

// A pattern row as the game reads it: at most 13 bytes of the code page arrive.
std::string ReadRow(const Source& source, std::int16_t stage, int row, const char* fallback) {
  return ReadValue(source, StageSection(stage), NameField(RowKey(row)), fallback, kRowReadSize);
}

}  // namespace

std::int16_t ReadStageCount(const Source& source) {
  const std::int16_t count = Narrow(source.ReadInt(kCountSection, kCountKey, 1));
  return std::max<std::int16_t>(count, 1);
}

std::int32_t StoredStageCount(const Source& source) {
  return static_cast<std::int32_t>(source.ReadInt(kCountSection, kCountKey, 1));
}

bool HasStageCount(const Source& source) {
  // Only a missing key gives back the default, whichever it is.
  return source.ReadInt(kCountSection, kCountKey, 0) == source.ReadInt(kCountSection, kCountKey, 1);
}

std::string ReadPatternRowFrom(const Source& source, std::int16_t stage, int row) {
  return ReadRow(source, stage, row, kMissingRow);
}

std::string ReadPatternRow(std::int16_t stage, int row) { return ReadPatternRowFrom(Source(), stage, row); }

std::optional<std::string> FindPatternRow(const Source& source, std::int16_t stage, int row) {
  std::string stored = ReadRow(source, stage, row, "");
  // A stored row can be empty; only a missing key brings back a default that is not empty.
  if (stored.empty() && !ReadRow(source, stage, row, "-").empty()) return std::nullopt;
  return stored;
}

StageRecord ReadStageRecord(std::int16_t stage, const Source& source) {
  const std::string section = StageSection(stage);
  StageRecord record;
  record.best = Narrow(source.ReadInt(section.c_str(), kBestKey, 1));
  record.name = ReadValue(source, section, kNameKey, kNoHolder, kNameReadSize);
  return record;
}

DWORD WriteStageRecord(std::int16_t stage, std::int16_t moves, std::string_view name) {
  const std::string section = StageSection(stage);
  const std::string count = ValueField(std::to_string(moves));
  const std::string holder = ValueField(name);
  const profile::KeyValue record[] = {{kBestKey, count.c_str()}, {kNameKey, holder.c_str()}};
  return profile::WriteKeys(section.c_str(), record, kFileName) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace settings
