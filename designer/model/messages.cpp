#include "model/messages.h"

#include <filesystem>

#include "win32/error.h"

namespace designer {
namespace {

std::string Quoted(const std::string& file) { return "「" + file + "」"; }

}  // namespace

std::string CannotReadMessage(const std::string& file, DWORD error) {
  std::error_code ignored;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Quoted(file) + " が見つかりません。";
    case ERROR_ACCESS_DENIED: return Quoted(file) + " を読む権限がありません。";
    case ERROR_FILE_TOO_LARGE: return Quoted(file) + " は大きすぎて開けません。";
    case ERROR_INVALID_PARAMETER:
      if (std::filesystem::is_directory(file, ignored))
        return Quoted(file) + " はフォルダーです。ステージのファイルを選んでください。";
      return Quoted(file) + " は通常のファイルではないため開けません。";
    default: return Quoted(file) + " を読めません（エラー " + std::to_string(error) + "）。";
  }
}

std::string NotAStageFileMessage(const std::string& file) {
  return Quoted(file) + " はステージのファイルではありません（[ringshift] に max_number がありません）。";
}

std::string OtherSectionsNotice(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 5;
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) list += (i == 0 ? "[" : "、[") + names[i] + "]";
  if (names.size() > kShown) list += " ほか " + std::to_string(names.size() - kShown) + " 節";
  return "ゲームがステージとして読まない節があります: " + list +
         "。保存しても中身はそのまま、ステージの後ろに残ります。";
}

std::string RewritingNotice() {
  return "このファイルにはシフト JIS の文字にならないバイトがあります。保存すると、その部分は「?」などに変わります。";
}

std::string NotMeasuredMessage() {
  return "記録の基になる最長手数がまだ測定されていないため保存できません。測定を待ってから保存してください。";
}

std::string CannotSaveMessage(const std::string& file, DWORD error) {
  switch (error) {
    case ERROR_FILE_INVALID: return Quoted(file) + " は開いたあとでほかから変更されています。";
    case ERROR_NO_UNICODE_TRANSLATION:
      return "シフト JIS にない文字があるため保存できません。名前などを確かめてください。";
    case ERROR_ACCESS_DENIED: return Quoted(file) + " に書き込む権限がありません。";
    case ERROR_WRITE_PROTECT: return Quoted(file) + " は書き込みできない場所にあります。";
    case ERROR_DISK_FULL: return "ディスクがいっぱいのため " + Quoted(file) + " を保存できません。";
    case ERROR_SHARING_VIOLATION: return "ほかのプログラムが " + Quoted(file) + " に書き込み中のため保存できません。";
    case ERROR_INVALID_PARAMETER: return Quoted(file) + " には保存できません（通常のファイルではありません）。";
    default: return Quoted(file) + " を保存できません（エラー " + std::to_string(error) + "）。";
  }
}

}  // namespace designer
