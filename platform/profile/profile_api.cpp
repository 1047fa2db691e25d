// The private-profile functions. Every read call reads the file anew into a snapshot and asks it;
// nothing is cached.
#include <optional>
#include <string>
#include <vector>

#include "code_page.h"
#include "ini_text.h"
#include "profile_file.h"
#include "profile_location.h"
#include "profile_snapshot.h"
#include "profile_values.h"
#include "runtime/system_error.h"
#include "win32/error.h"
#include "win32/profile.h"

namespace {

using namespace profile;

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Applies edit to the file that file_name leads to, as one locked, atomic replacement; sets the last
// error when it fails.
BOOL Edit(LPCSTR file_name, const std::function<std::string(std::string_view)>& edit) {
  if (file_name == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  const auto location = Locate(file_name);
  if (!location) return Fail(ERROR_INVALID_PARAMETER);
  // Only a bare name sets create_folders, so only the per-user configuration folder and its
  // subfolder for the name are made here; the folders of other paths are left as they are.
  if (location->create_folders) {
    std::error_code error;
    std::filesystem::create_directories(location->file.parent_path(), error);
    if (error) return Fail(runtime::SystemErrorFromErrno(error.value()));
  }
  // EditFile reports an errno value, and 0 also covers an edit that changed nothing. Any other
  // value becomes the last error.
  const int error = EditFile(location->file, location->default_copies, edit);
  return error == 0 ? TRUE : Fail(runtime::SystemErrorFromErrno(error));
}

// A key and its value as the file will spell them; nothing when the key would break the file.
std::optional<std::pair<std::string, std::string>> EncodeKeyValue(std::string_view key, std::string_view value) {
  // The key is checked after encoding, because the check is about the bytes the file will hold.
  // The value is never refused: WritableValue cuts it at its first line break and trims it, so
  // "a\r\nb" is written as "a".
  std::string encoded_key = EncodeName(key);
  if (!IsWritableKeyName(encoded_key)) return std::nullopt;
  const std::string encoded_value = Utf8ToCp932(value);
  return std::pair{std::move(encoded_key), std::string(WritableValue(encoded_value))};
}

// Every pair is encoded and checked before the file is opened, so one bad pair fails the whole
// call and leaves the file untouched. All pairs are then set inside one locked edit.
BOOL SetValues(LPCSTR section, std::span<const profile::KeyValue> pairs, LPCSTR file_name) {
  if (section == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  const std::string encoded_section = EncodeName(section);
  if (!IsWritableSectionName(encoded_section)) return Fail(ERROR_INVALID_PARAMETER);
  std::vector<std::pair<std::string, std::string>> encoded;
  for (const profile::KeyValue& given : pairs) {
    if (given.key == nullptr || given.value == nullptr) return Fail(ERROR_INVALID_PARAMETER);
    auto pair = EncodeKeyValue(given.key, given.value);
    if (!pair) return Fail(ERROR_INVALID_PARAMETER);
    encoded.push_back(std::move(*pair));
  }
  return Edit(file_name, [&](std::string_view current) {
    std::string text(current);
    // Each SetValue walks the whole text again. A key given twice ends with the last of its
    // values.
    for (const auto& [key, value] : encoded) text = SetValue(text, encoded_section, key, value);
    return text;
  });
}

// The text with every line break, CR LF, LF or CR alone, as CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  // The extra sixteenth leaves room for bare LF or CR breaks, each of which grows to two bytes.
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // A CR followed by LF is one break. Skipping the LF keeps it from giving two, so
      // "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.append("\r\n");
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The whole file replaced by bytes; with since, only while the file holds since's bytes.
std::optional<profile::Snapshot> ReplaceWith(LPCSTR file_name, std::string bytes, const profile::Snapshot* since) {
  bool changed_since = false;
  const BOOL written = Edit(file_name, [&](std::string_view current) {
    // The comparison runs inside the locked edit, so no other writer can change the file between
    // the check and the write. When the file has changed, the edit returns it unchanged and
    // EditFile writes nothing.
    changed_since = since != nullptr && current != profile::SnapshotAccess::Bytes(*since);
    return changed_since ? std::string(current) : bytes;
  });
  if (written == FALSE) return std::nullopt;
  if (changed_since) {
    // A file that changed since the snapshot is reported as ERROR_FILE_INVALID.
    Fail(ERROR_FILE_INVALID);
    return std::nullopt;
  }
  // The new snapshot is made from the bytes just written, without reading the file again.
  return profile::SnapshotAccess::Of(std::move(bytes));
}

}  // namespace

UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  return profile::Snapshot(lpFileName).GetInt(lpAppName, lpKeyName, nDefault);
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                                      DWORD nSize, LPCSTR lpFileName) {
  return profile::Snapshot(lpFileName).GetString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize);
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  try {
    // A null key deletes the whole section, even when lpString is given. A key with a null string
    // deletes only that key.
    if (lpAppName == nullptr) return Fail(ERROR_INVALID_PARAMETER);
    if (lpKeyName != nullptr && lpString != nullptr) {
      const profile::KeyValue pair{lpKeyName, lpString};
      return SetValues(lpAppName, std::span(&pair, 1), lpFileName);
    }
    // Deleting: a name that the file cannot hold is simply not found.
    const std::string section = EncodeName(lpAppName);
    if (lpKeyName == nullptr) {
      return Edit(lpFileName, [&](std::string_view current) { return DeleteSection(current, section); });
    }
    const std::string key = EncodeName(lpKeyName);
    return Edit(lpFileName, [&](std::string_view current) { return DeleteKey(current, section, key); });
  } catch (...) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

namespace profile {

bool WriteKeys(LPCSTR section, std::span<const KeyValue> pairs, LPCSTR file) {
  try {
    return SetValues(section, pairs, file) == TRUE;
  } catch (...) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY) == TRUE;
  }
}

// Line breaks are made CR LF first. The result is nothing whenever Utf8ToCp932Exactly gives
// nothing.
std::optional<std::string> EncodeText(std::string_view text) { return Utf8ToCp932Exactly(WithCrLf(text)); }

std::optional<Snapshot> ReplaceFileBytes(LPCSTR file, std::string_view bytes, const Snapshot* since) {
  try {
    return ReplaceWith(file, std::string(bytes), since);
  } catch (...) {
    Fail(ERROR_NOT_ENOUGH_MEMORY);
    return std::nullopt;
  }
}

bool RemoveLeftoverWrite(LPCSTR file) {
  if (file == nullptr) return Fail(ERROR_INVALID_PARAMETER) == TRUE;
  const auto location = Locate(file);
  if (!location) return Fail(ERROR_INVALID_PARAMETER) == TRUE;
  const int error = RemoveLeftTemporary(location->file);
  // This is true when no temporary file is left. Otherwise the errno becomes the last error and
  // the result is false.
  return error == 0 || Fail(runtime::SystemErrorFromErrno(error)) == TRUE;
}

std::optional<std::string> SpellValue(std::string_view value) {
  // A value with a line break cannot be spelled at all.
  if (value.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  // The value is written bare only if trimming and ValueAsRead both leave it whole. Otherwise it
  // is wrapped in quotes, so " x " is written as "\" x \"".
  const bool reads_as_itself = TrimBlanks(value).size() == value.size() && ValueAsRead(value).size() == value.size();
  if (reads_as_itself) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

}  // namespace profile
