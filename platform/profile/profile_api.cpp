// The private-profile functions. Every call reads the file anew; nothing is cached.
#include <optional>
#include <string>
#include <vector>

#include "code_page.h"
#include "ini_text.h"
#include "profile_file.h"
#include "profile_location.h"
#include "profile_values.h"
#include "runtime/system_error.h"
#include "win32/error.h"
#include "win32/profile.h"

namespace {

using namespace profile;

// The file's bytes as reads see them; nothing when the name leads nowhere or the file (and every
// default copy) is missing or cannot be read.
std::optional<std::string> ReadFile(LPCSTR file_name) {
  if (file_name == nullptr) return std::nullopt;
  const auto location = Locate(file_name);
  if (!location) return std::nullopt;
  runtime::FileContents contents = ReadWithFallbacks(location->file, location->default_copies);
  if (contents.status != runtime::ReadStatus::kRead) return std::nullopt;
  return std::move(contents.bytes);
}

// The value, as a read gives it, of key in section; nothing when the file, the section or the key
// is missing or cannot be read.
std::optional<std::string> LookUp(LPCSTR section, LPCSTR key, LPCSTR file_name) {
  if (section == nullptr || key == nullptr) return std::nullopt;
  const auto bytes = ReadFile(file_name);
  if (!bytes) return std::nullopt;
  const auto value = FindValue(*bytes, EncodeName(section), EncodeName(key));
  if (!value) return std::nullopt;
  return std::string(ValueAsRead(*value));
}

// The names of the sections (section null) or of the keys of section, in UTF-8.
std::vector<std::string> ListNames(LPCSTR section, LPCSTR file_name) {
  const auto bytes = ReadFile(file_name);
  if (!bytes) return {};
  const auto names = section == nullptr ? SectionNames(*bytes) : KeyNames(*bytes, EncodeName(section));
  std::vector<std::string> converted;
  converted.reserve(names.size());
  for (const std::string_view name : names) converted.push_back(Cp932ToUtf8(name));
  return converted;
}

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
  if (location->create_folders) {
    std::error_code error;
    std::filesystem::create_directories(location->file.parent_path(), error);
    if (error) return Fail(runtime::SystemErrorFromErrno(error.value()));
  }
  const int error = EditFile(location->file, location->default_copies, edit);
  return error == 0 ? TRUE : Fail(runtime::SystemErrorFromErrno(error));
}

// A key and its value as the file will spell them; nothing when the key would break the file.
std::optional<std::pair<std::string, std::string>> EncodeKeyValue(std::string_view key, std::string_view value) {
  std::string encoded_key = EncodeName(key);
  if (!IsWritableKeyName(encoded_key)) return std::nullopt;
  const std::string encoded_value = Utf8ToCp932(value);
  return std::pair{std::move(encoded_key), std::string(WritableValue(encoded_value))};
}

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
    for (const auto& [key, value] : encoded) text = SetValue(text, encoded_section, key, value);
    return text;
  });
}

}  // namespace

UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  try {
    const auto value = LookUp(lpAppName, lpKeyName, lpFileName);
    return value ? ParseInteger(*value) : static_cast<UINT>(nDefault);
  } catch (...) {
    return static_cast<UINT>(nDefault);
  }
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                                      DWORD nSize, LPCSTR lpFileName) {
  const std::string_view fallback = DefaultAsRead(lpDefault != nullptr ? lpDefault : "");
  try {
    if (lpAppName == nullptr || lpKeyName == nullptr) {
      return CopyListToBuffer(ListNames(lpAppName, lpFileName), lpReturnedString, nSize);
    }
    const auto value = LookUp(lpAppName, lpKeyName, lpFileName);
    return CopyToBuffer(value ? Cp932ToUtf8(*value) : std::string(fallback), lpReturnedString, nSize);
  } catch (...) {
    return lpAppName == nullptr || lpKeyName == nullptr ? CopyListToBuffer({}, lpReturnedString, nSize)
                                                        : CopyToBuffer(fallback, lpReturnedString, nSize);
  }
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
  try {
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

}  // namespace profile
