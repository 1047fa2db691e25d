/*
 * Checks record holder names and stage titles against what one line of the stage file can hold,
 * and turns each fault into the window's message naming the stages. LineTextFault is the shared
 * first check, and HolderNameFault adds the length limits on top.
 */
#include "model/holder_name.h"

#include "settings/settings_file.h"
#include "settings/text_units.h"
#include "win32/profile.h"

namespace designer {

NameFault LineTextFault(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return NameFault::kLineBreak;
  if (!profile::EncodeText(text)) return NameFault::kNotInCodePage;
  return NameFault::kNone;
}

NameFault HolderNameFault(std::string_view name) {
  if (const NameFault fault = LineTextFault(name); fault != NameFault::kNone) return fault;
  // Two limits apply: the name box's character count, and the stored byte limit, where a cut that
  // shortens the name means it runs past the bytes the game reads back.
  if (settings::CountCharacters(name) > settings::kNameBoxCharacters ||
      settings::CutToCodePageBytes(name, settings::kStoredNameBytes).size() != name.size())
    return NameFault::kTooLong;
  return NameFault::kNone;
}

namespace {

// Why a line of the file cannot hold the text `what` names; nothing for another fault.
std::string LineFaultMessage(NameFault fault, const std::string& what) {
  switch (fault) {
    case NameFault::kLineBreak: return what + "に改行は使えません。";
    case NameFault::kNotInCodePage: return what + "に、シフト JIS にない文字は使えません。";
    default: return {};
  }
}

}  // namespace

std::string NameFaultMessage(NameFault fault, const std::vector<int>& stages) {
  std::string whose = "ステージ";
  // Indices become 1-based stage numbers joined by a separator, so stages {0, 2} are named as 1
  // and 3.
  for (std::size_t i = 0; i < stages.size(); ++i) whose += (i == 0 ? "" : "・") + std::to_string(stages[i] + 1);
  whose += "の記録の保持者名";
  switch (fault) {
    case NameFault::kNone: break;
    case NameFault::kLineBreak:
    case NameFault::kNotInCodePage: return LineFaultMessage(fault, whose);
    case NameFault::kTooLong:
      return whose + "は半角 " + std::to_string(settings::kNameBoxCharacters) + " 文字・全角 " +
             std::to_string(settings::kStoredNameBytes / 2) + " 文字までです（ゲームが読み返せる長さ）。";
  }
  return {};
}

std::string TitleFaultMessage(NameFault fault, int stage) {
  return LineFaultMessage(fault, "ステージ" + std::to_string(stage + 1) + "のタイトル");
}

}  // namespace designer
