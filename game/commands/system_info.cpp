#include "commands/system_info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "win32/shell.h"

namespace commands {
namespace {

constexpr char kToolPathKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kToolPathValue[] = "PATH";
constexpr char kToolFolderKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr char kToolFolderValue[] = "MSINFO";
constexpr char kToolFile[] = "MSINFO32.EXE";

// Read rights together with set value, create sub-key and create link.
constexpr REGSAM kKeyAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;
static_assert(kKeyAccess == 0x2003F);
constexpr DWORD kBufferSize = 1024;

// A value that fills the whole buffer has no end to cut it at.
struct UncuttableValue : std::runtime_error {
  UncuttableValue() : std::runtime_error("registry value without an end") {}
};

std::string HexDigits(unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return digits;
}

// The general number formatting of a text: "&h" and one to eight hexadecimal digits become the
// number in plain decimal, signed in 16 bits for up to four digits and in 32 bits for more; any
// other text is no number and stays as it is.
std::string FormatGeneral(const std::string& text) {
  const std::string digits = text.size() > 2 ? text.substr(2) : std::string();
  if (text.size() < 2 || text[0] != '&' || (text[1] != 'h' && text[1] != 'H') || digits.empty() || digits.size() > 8 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return text;
  }
  const unsigned long bits = std::stoul(digits, nullptr, 16);
  const long long number = digits.size() <= 4 ? static_cast<std::int16_t>(bits) : static_cast<std::int32_t>(bits);
  return std::to_string(number);
}

}  // namespace

std::int16_t ReadRegValue(HKEY rootKey, const std::string& keyPath, const std::string& valueName,
                          std::string& keyValue) {
  HKEY key = nullptr;
  std::array<BYTE, kBufferSize> buffer{};
  DWORD size = kBufferSize;
  DWORD type = REG_NONE;
  if (RegOpenKeyExA(rootKey, keyPath.c_str(), 0, kKeyAccess, &key) != ERROR_SUCCESS ||
      RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS) {
    keyValue.clear();
    // After a failed open there is no key, and this close fails harmlessly.
    RegCloseKey(key);
    return 0;
  }
  RegCloseKey(key);
  const auto end = std::find(buffer.begin(), buffer.end(), BYTE{0});
  if (end == buffer.end()) throw UncuttableValue();
  const std::string cut(buffer.begin(), end);
  switch (type) {
    case REG_SZ: keyValue = cut; break;
    case REG_DWORD: {
      std::string digits;
      for (auto it = cut.rbegin(); it != cut.rend(); ++it) digits += HexDigits(static_cast<unsigned char>(*it));
      keyValue = FormatGeneral("&h" + digits);
      break;
    }
    default: break;
  }
  return -1;
}

void ShowSystemInfo(SystemInfoEffects& effects) {
  try {
    std::string keyValue;
    // The first value holds the tool's whole command line and is started as it is.
    if (ReadRegValue(HKEY_LOCAL_MACHINE, kToolPathKey, kToolPathValue, keyValue) == -1) {
      if (!effects.StartProgram(keyValue)) effects.MessageBox(kSystemInfoUnavailable);
      return;
    }
    // The second holds the tool's folder; the tool's file is looked for before it is started,
    // and its path is quoted so that a folder of any name stays one program name.
    if (ReadRegValue(HKEY_LOCAL_MACHINE, kToolFolderKey, kToolFolderValue, keyValue) == -1) {
      const std::string tool = keyValue + shell::kPathSeparator + kToolFile;
      if (!shell::FindExistingFile(tool).empty()) {
        if (!effects.StartProgram(shell::CommandLine({tool}))) effects.MessageBox(kSystemInfoUnavailable);
        return;
      }
    }
    effects.MessageBox(kSystemInfoUnavailable);
  } catch (const std::exception&) {
    effects.MessageBox(kSystemInfoUnavailable);
  }
}

}  // namespace commands
