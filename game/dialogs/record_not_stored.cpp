/*
 * Turns the Windows error code left by a failed settings-file write into a two-line message: a
 * fixed first line, the line break, then the reason.
 */
#include "dialogs/record_not_stored.h"

#include "dialogs/line_break.h"
#include "win32/error.h"

namespace dialogs {
namespace {

// Known codes get a sentence. Any other code falls to the default, which shows the number in
// decimal; for example, 1234 ends the line with (エラー 1234).
std::string Reason(DWORD error) {
  switch (error) {
    // Denied access and write protection both read as missing permission.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return "設定ファイルに書き込む権限がありません。";
    case ERROR_DISK_FULL: return "ディスクの空き容量が足りません。";
    case ERROR_SHARING_VIOLATION: return "ほかのプログラムが設定ファイルを使っています。";
    case ERROR_DIRECTORY_NOT_SUPPORTED: return "設定ファイルの場所にフォルダーがあります。";
    // The record's section and keys are always valid: what is invalid is the file itself.
    case ERROR_INVALID_PARAMETER: return "設定ファイルが普通のファイルではありません。";
    case ERROR_CANT_RESOLVE_FILENAME: return "設定ファイルへのリンクが輪になっていて、たどれません。";
    case ERROR_FILE_TOO_LARGE: return "設定ファイルが大きすぎて読めません。";
    case ERROR_PATH_NOT_FOUND: return "設定ファイルのフォルダーが見つかりません。";
    case ERROR_FILENAME_EXCED_RANGE: return "設定ファイルの名前が長すぎます。";
    case ERROR_NOT_ENOUGH_MEMORY: return "メモリーが足りません。";
    default: return "設定ファイルに書き込めませんでした（エラー " + std::to_string(error) + "）。";
  }
}

}  // namespace

std::string RecordNotStoredMessage(DWORD error) {
  return std::string("記録を保存できませんでした。") + kLineBreak + Reason(error);
}

}  // namespace dialogs
