/*
 * Builds the user-facing messages about opening, reading and saving a stage file, each from the
 * file name, the platform error code or the stage numbers involved. Long lists are cut after a
 * fixed number of entries and end with a count of the rest. Runs of stage sections are shown by
 * their first and last section names.
 */
#include "model/messages.h"

#include <filesystem>

#include "settings/settings_file.h"
#include "win32/error.h"

namespace designer {
namespace {

std::string Quoted(const std::string& file) { return "「" + file + "」"; }

}  // namespace

std::string CannotReadMessage(const std::string& file, DWORD error) {
  // With the error_code overload, is_directory reports failure here instead of throwing, so a
  // failed check falls through to the plain-file message.
  std::error_code ignored;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Quoted(file) + " が見つかりません。";
    case ERROR_ACCESS_DENIED: return Quoted(file) + " を読む権限がありません。";
    case ERROR_FILE_TOO_LARGE: return Quoted(file) + " は大きすぎて開けません。";
    // The invalid-parameter code is told apart by whether the path names a folder.
    case ERROR_INVALID_PARAMETER:
      if (std::filesystem::is_directory(file, ignored))
        return Quoted(file) + " はフォルダーです。ステージのファイルを選んでください。";
      return Quoted(file) + " は通常のファイルではないため開けません。";
    default: return Quoted(file) + " を読めません（エラー " + std::to_string(error) + "）。";
  }
}

std::string NotAStageFileMessage(const std::string& file) {
  return Quoted(file) + " はステージのファイルではありません（[" + settings::kCountSection + "] に " +
         settings::kCountKey + " がありません）。";
}

std::string OtherSectionsNotice(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 5;
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) list += (i == 0 ? "[" : "、[") + names[i] + "]";
  // Only the first five names are listed, so with eight names the text adds that 3 more sections
  // follow.
  if (names.size() > kShown) list += " ほか " + std::to_string(names.size() - kShown) + " 節";
  return "ゲームがステージとして読まない節があります: " + list +
         "。保存しても中身はそのまま、ステージの後ろに残ります。";
}

namespace {

// "[puzzle_no.4]", "[puzzle_no.4]〜[puzzle_no.128]（125 節）" for numbers in order.
std::string StageSections(const std::vector<int>& numbers) {
  const auto section = [](int number) {
    return "[" + settings::StageSectionName(static_cast<std::int16_t>(number)) + "]";
  };
  // numbers must not be empty, since front() and back() are read; more than one number is shown as
  // the first and last section with the count.
  if (numbers.size() == 1) return section(numbers.front());
  return section(numbers.front()) + "〜" + section(numbers.back()) + "（" + std::to_string(numbers.size()) + " 節）";
}

}  // namespace

std::string HiddenStagesNotice(int stageCount, const std::vector<int>& numbers) {
  return std::string(settings::kCountKey) + "=" + std::to_string(stageCount) + " を超えるステージの節 " +
         StageSections(numbers) +
         " があります。ゲームはこれを読みません。保存しても中身はそのまま、ステージの後ろに残ります。";
}

std::string StoredCountNotice(std::int32_t stored, int played, int lastStageSection) {
  const std::string count = std::string(settings::kCountKey) + "=" + std::to_string(stored);
  // A stored count that differs from the played count means the game bounded it. Otherwise the
  // count reaches past the last stage section, and stages lastStageSection + 1 to played are
  // reported as empty, e.g. 3 to 4 for a last section of 2 and a count of 4.
  if (stored != played)
    return count + " はゲームが扱えない数のため、" + std::to_string(played) + " ステージとして読みます。";
  return count + " ですが、ステージの節は " + std::to_string(lastStageSection) + " までしかありません。ステージ " +
         std::to_string(lastStageSection + 1) + "〜" + std::to_string(played) + " は空のステージとして読まれます。";
}

std::string HiddenStagesReachedMessage(const std::vector<int>& numbers) {
  return "ファイルにはゲームが読んでいないステージの節 " + StageSections(numbers) +
         " があります。保存すると、同じ番号のステージがこれを置き換えます（元の節はなくなります）。";
}

std::string StrayBytesNotice(const std::vector<int>& stages, bool elsewhere) {
  std::string where;
  // Stage numbers here are shown as given, without adding 1, unlike the messages that take
  // indices.
  if (!stages.empty()) {
    constexpr std::size_t kShown = 5;
    where = "ステージ";
    for (std::size_t i = 0; i < stages.size() && i < kShown; ++i)
      where += (i == 0 ? "" : "・") + std::to_string(stages[i]);
    if (stages.size() > kShown) where += " ほか " + std::to_string(stages.size() - kShown) + " ステージ";
    // When both stages and other lines hold such bytes, both are named.
    if (elsewhere) where += "と、ステージ以外の行";
  } else {
    where = "ステージ以外の行";
  }
  return where +
         "に、シフト JIS の文字として読めないバイトがあります。ゲームはそこを「?」として読みます。"
         "保存しても、手を加えない行はそのまま残ります。";
}

std::string CannotScrambleText() { return "どのマスも同じで崩せない"; }

std::string UnplayableMessage(const std::vector<int>& stages) {
  constexpr std::size_t kShown = 10;
  std::string list;
  for (std::size_t i = 0; i < stages.size() && i < kShown; ++i)
    list += (i == 0 ? "" : "・") + std::to_string(stages[i] + 1);
  // Up to ten stages are listed, each index shown plus one.
  if (stages.size() > kShown) list += " ほか " + std::to_string(stages.size() - kShown) + " ステージ";
  return "ステージ" + list + "はゲームで遊べません（" + CannotScrambleText() +
         "、または行に問題があります。一覧の「問題」を見てください）。";
}

std::string NotMeasuredMessage() {
  return "記録の基になる最長手数がまだ測定されていないため保存できません。測定を待ってから保存してください。";
}

std::string CannotSaveMessage(const std::string& file, DWORD error) {
  switch (error) {
    // ERROR_FILE_INVALID is read as the file having changed since it was opened.
    case ERROR_FILE_INVALID: return Quoted(file) + " は開いたあとでほかから変更されています。";
    case ERROR_NO_UNICODE_TRANSLATION:
      return "シフト JIS にない文字があるため保存できません。名前などを確かめてください。";
    case ERROR_ACCESS_DENIED: return Quoted(file) + " に書き込む権限がありません。";
    case ERROR_WRITE_PROTECT: return Quoted(file) + " は書き込みできない場所にあります。";
    case ERROR_DISK_FULL: return "ディスクがいっぱいのため " + Quoted(file) + " を保存できません。";
    case ERROR_FILE_TOO_LARGE:
      return Quoted(file) + " を保存できません（書き込めるファイルの大きさの上限を超えます）。";
    case ERROR_SHARING_VIOLATION: return "ほかのプログラムが " + Quoted(file) + " に書き込み中のため保存できません。";
    case ERROR_INVALID_PARAMETER: return Quoted(file) + " には保存できません（通常のファイルではありません）。";
    default: return Quoted(file) + " を保存できません（エラー " + std::to_string(error) + "）。";
  }
}

std::string RecordRangeMessage(int stage, int mostMoves) {
  return "ステージ" + std::to_string(stage + 1) + "の記録は 1 から " + std::to_string(mostMoves) + " までの手数です。";
}

}  // namespace designer
