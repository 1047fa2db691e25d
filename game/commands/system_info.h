// The about box's system-information button as plain logic: reading the registry values that
// locate the system-information tool and starting it. The about box passes its program start and
// message box in.
#pragma once

#include <cstdint>
#include <string>

#include "win32/registry.h"

namespace commands {

// What the system-information logic does outside itself.
class SystemInfoEffects {
 public:
  virtual ~SystemInfoEffects() = default;
  // Starts a command line without waiting; true when the program runs.
  virtual bool StartProgram(const std::string& commandLine) = 0;
  // A message box with the text and an OK button, carrying the application's title.
  virtual void MessageBox(const std::string& text) = 0;
};

// The message of every failure of the system-information button.
inline constexpr char kSystemInfoUnavailable[] = "現時点ではｼｽﾃﾑ情報を使用できません";

// Reads the value valueName of the key keyPath under rootKey into keyValue: -1 when a value was
// read, 0 otherwise (keyValue is then empty). The key is opened with the rights 0x2003F, so a key
// that allows reading only counts as missing, as does a value longer than 1024 bytes. A REG_SZ
// value is the text itself. A REG_DWORD value's bytes up to the first zero byte, taken from the last
// to the first, each give their code in upper-case hexadecimal without leading zeros, and "&h" and
// those digits read as a number make keyValue, in plain decimal (no digits leave "&h"): up to four
// digits are a 16-bit and up to eight a 32-bit signed number, the way the forms run time reads
// hexadecimal text ("&hFFFF" is -1). A value of any other type leaves keyValue as it was.
std::int16_t ReadRegValue(HKEY rootKey, const std::string& keyPath, const std::string& valueName,
                          std::string& keyValue);

// The system-information button: starts the tool that the first registry value names, or else
// the tool file in the folder that the second value names when that file exists; every failure
// ends in the message kSystemInfoUnavailable.
void ShowSystemInfo(SystemInfoEffects& effects);

}  // namespace commands
