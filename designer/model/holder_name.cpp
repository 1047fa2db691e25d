#include "model/holder_name.h"

#include "settings/settings_file.h"
#include "settings/text_units.h"
#include "win32/profile.h"

namespace designer {

NameFault HolderNameFault(std::string_view name) {
  if (name.find_first_of("\r\n") != std::string_view::npos) return NameFault::kLineBreak;
  if (!profile::EncodeText(name)) return NameFault::kNotInCodePage;
  if (settings::CountCharacters(name) > settings::kNameBoxCharacters ||
      settings::CutToCodePageBytes(name, settings::kStoredNameBytes).size() != name.size())
    return NameFault::kTooLong;
  return NameFault::kNone;
}

std::string NameFaultMessage(NameFault fault, const std::vector<int>& stages) {
  std::string whose = "ステージ";
  for (std::size_t i = 0; i < stages.size(); ++i) whose += (i == 0 ? "" : "・") + std::to_string(stages[i] + 1);
  whose += "の記録の保持者名";
  switch (fault) {
    case NameFault::kNone: break;
    case NameFault::kLineBreak: return whose + "に改行は使えません。";
    case NameFault::kNotInCodePage: return whose + "に、シフト JIS にない文字は使えません。";
    case NameFault::kTooLong:
      return whose + "は半角 " + std::to_string(settings::kNameBoxCharacters) + " 文字・全角 " +
             std::to_string(settings::kStoredNameBytes / 2) + " 文字までです（ゲームが読み返せる長さ）。";
  }
  return {};
}

}  // namespace designer
