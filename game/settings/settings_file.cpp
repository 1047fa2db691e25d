#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "settings/text_units.h"
#include "win32/profile.h"

namespace settings {
namespace {

constexpr char kCountSection[] = "ringshift";
constexpr char kCountKey[] = "max_number";
constexpr char kRowDefault[] = "00000";
constexpr char kBestKey[] = "clear_count";
constexpr char kNameKey[] = "name";
constexpr char kNameDefault[] = "None";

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

std::string StageSection(std::int16_t stage) { return NameField("puzzle_no." + std::to_string(stage)); }

std::int16_t ReadStageCount() {
  const std::int16_t count = Narrow(GetPrivateProfileIntA(kCountSection, kCountKey, 1, kFileName));
  return std::max<std::int16_t>(count, 1);
}

std::string ReadPatternRow(std::int16_t stage, int row) {
  std::array<char, kNameFieldWidth> buffer{};
  GetPrivateProfileStringA(StageSection(stage).c_str(), NameField("data_no." + std::to_string(row)).c_str(), kRowDefault,
                           buffer.data(), 14, kFileName);
  return buffer.data();
}

StageRecord ReadStageRecord(std::int16_t stage) {
  const std::string section = StageSection(stage);
  StageRecord record;
  record.best = Narrow(GetPrivateProfileIntA(section.c_str(), kBestKey, 1, kFileName));
  // Names are cut by their length in the file's code page; the buffer here is large enough for
  // that many characters in any encoding the caller receives.
  std::array<char, 4 * kValueFieldWidth> buffer{};
  GetPrivateProfileStringA(section.c_str(), kNameKey, kNameDefault, buffer.data(),
                           static_cast<DWORD>(buffer.size() - 1), kFileName);
  record.name = CutToCodePageBytes(buffer.data(), kStoredNameBytes);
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
