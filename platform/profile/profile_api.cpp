// The private-profile functions. Every call reads the file anew; nothing is cached.
#include <optional>
#include <string>

#include "code_page.h"
#include "ini_text.h"
#include "profile_file.h"
#include "profile_location.h"
#include "profile_values.h"
#include "win32/profile.h"

namespace {

using namespace profile;

// The value, as the file holds it, of key in section; nothing when the file, the section or the
// key is missing or cannot be read.
std::optional<std::string> LookUp(LPCSTR section, LPCSTR key, LPCSTR file_name) {
  if (section == nullptr || key == nullptr || file_name == nullptr) return std::nullopt;
  const auto location = Locate(file_name);
  if (!location) return std::nullopt;
  const FileContents contents = ReadWithFallbacks(location->file, location->default_copies);
  if (contents.status != ReadStatus::kRead) return std::nullopt;
  const auto value = FindValue(contents.bytes, EncodeName(section), EncodeName(key));
  if (!value) return std::nullopt;
  return std::string(*value);
}

}  // namespace

// A null section or key reads as missing: listing sections or keys is not offered.
UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
  try {
    const auto value = LookUp(lpAppName, lpKeyName, lpFileName);
    return static_cast<UINT>(value ? ParseInteger(*value) : nDefault);
  } catch (...) {
    return static_cast<UINT>(nDefault);
  }
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  const std::string_view fallback = lpDefault != nullptr ? lpDefault : "";
  try {
    const auto value = LookUp(lpAppName, lpKeyName, lpFileName);
    return CopyToBuffer(value ? Cp932ToUtf8(*value) : std::string(fallback), lpReturnedString, nSize);
  } catch (...) {
    return CopyToBuffer(fallback, lpReturnedString, nSize);
  }
}

// A null key or value would delete a section or a key; that is not offered and fails.
BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                       LPCSTR lpFileName) {
  try {
    if (lpAppName == nullptr || lpKeyName == nullptr || lpString == nullptr || lpFileName == nullptr) {
      return FALSE;
    }
    const auto location = Locate(lpFileName);
    if (!location) return FALSE;
    const std::string section = EncodeName(lpAppName);
    const std::string key = EncodeName(lpKeyName);
    if (!IsWritableSectionName(section) || !IsWritableKeyName(key)) return FALSE;
    const std::string encoded = Utf8ToCp932(lpString);
    const std::string_view value = WritableValue(encoded);
    if (location->create_folders) {
      std::error_code error;
      std::filesystem::create_directories(location->file.parent_path(), error);
      if (error) return FALSE;
    }
    const bool written = EditFile(location->file, location->default_copies, [&](std::string_view current) {
      return SetValue(current, section, key, value);
    });
    return written ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}
