// Every access the game makes to its settings file: the stage count, the stage patterns and the
// per-stage best records. The game reads kFileName anew at each call, nothing cached; the stage
// checker and the designer read a snapshot of the file they open, read once, so that a file of
// thousands of stages is not read again for every value. Both go through the same reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "win32/profile.h"
#include "win32/types.h"

namespace settings {

inline constexpr const char kFileName[] = "ringshift.ini";
inline constexpr int kNameFieldWidth = 15;
inline constexpr int kValueFieldWidth = 20;
// The longest stored name that comes back, in bytes of the file's code page.
inline constexpr int kStoredNameBytes = 18;
// The most characters the record dialog's name box takes.
inline constexpr int kNameBoxCharacters = 16;

// `text` cut or filled with blanks to exactly `width` characters.
std::string FixedField(std::string_view text, int width);
inline std::string NameField(std::string_view text) { return FixedField(text, kNameFieldWidth); }
inline std::string ValueField(std::string_view text) { return FixedField(text, kValueFieldWidth); }

// The names the file is read and written by: the stage count's section and key, a stage's section
// ("puzzle_no." and its number; as a name field, as the game reads it), a pattern row's key
// ("data_no." and its number) and a record's two keys.
inline constexpr char kCountSection[] = "ringshift";
inline constexpr char kCountKey[] = "max_number";
std::string StageSectionName(std::int16_t stage);
std::string StageSection(std::int16_t stage);
std::string RowKey(int row);
inline constexpr char kBestKey[] = "clear_count";
inline constexpr char kNameKey[] = "name";

// What the accesses read: a file anew at each call, by its name as the profile layer takes it (the
// bare kFileName or an absolute path), or a snapshot of a file read once.
class Source {
 public:
  // A file name is a source, so that the game names its file as it always has.
  Source(const char* file = kFileName) : file_(file) {}  // NOLINT(google-explicit-constructor)
  explicit Source(profile::Snapshot snapshot) : snapshot_(std::move(snapshot)) {}

  UINT ReadInt(const char* section, const char* key, INT fallback) const;
  void ReadString(const char* section, const char* key, const char* fallback, char* buffer, DWORD size) const;

 private:
  std::string file_;
  std::optional<profile::Snapshot> snapshot_;
};

// A missing pattern row reads as this.
inline constexpr char kMissingRow[] = "00000";

// The number of stages, brought into 1 to 32767.
std::int16_t ReadStageCount(const Source& source = {});
// The same number as stored, before it is brought into that range; 1 when there is none.
std::int32_t StoredStageCount(const Source& source);
// Whether the file holds a stage count at all.
bool HasStageCount(const Source& source);

// Row 1 to 5 of a stage's goal pattern as stored, kMissingRow when missing: at most 13 bytes of the
// file's code page, in whole characters.
std::string ReadPatternRow(std::int16_t stage, int row);
std::string ReadPatternRowFrom(const Source& source, std::int16_t stage, int row);
// The same row, or nothing when its key is missing.
std::optional<std::string> FindPatternRow(const Source& source, std::int16_t stage, int row);

inline constexpr char kNoHolder[] = "None";

struct StageRecord {
  std::int16_t best = 1;         // fewest moves so far; 1 when the stage has no record
  std::string name = kNoHolder;  // the holder's name
};
StageRecord ReadStageRecord(std::int16_t stage, const Source& source = {});
// Stores a new record: the count and the holder's name land together in one replacement of the
// file, or neither does. Returns ERROR_SUCCESS, or the platform's reason why the record could not
// be stored (ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_SHARING_VIOLATION, ...).
[[nodiscard]] DWORD WriteStageRecord(std::int16_t stage, std::int16_t moves, std::string_view name);

}  // namespace settings
