// Why a record was not kept, as the player reads it: the settings file made into each thing a
// record cannot be written to, the record written as the stage-clear dialog writes it, and the
// message it would show naming the cause in words.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/record_not_stored.h"
#include "ordinary_user.h"
#include "settings/settings_file.h"
#include "temp_config.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordNotStoredTest, TheMessageSaysWhyTheFileCouldNotBeWritten) {
  if (RanAsOrdinaryUser()) return;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& file) { fs::create_directory(file); },
       "設定ファイルの場所にフォルダーがあります。"},
      {"a pipe", [](const fs::path& file) { mkfifo(file.c_str(), 0600); },
       "設定ファイルが普通のファイルではありません。"},
      {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
       "設定ファイルへのリンクが輪になっていて、たどれません。"},
      {"a read-only folder",
       [](const fs::path& file) { fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
       "設定ファイルに書き込む権限がありません。"},
  };
  for (const Case& c : cases) {
    const TempConfig config;
    fs::create_directories(config.SettingsPath().parent_path());
    c.make(config.SettingsPath());
    const DWORD error = settings::WriteStageRecord(1, 4, "霧の人");
    fs::permissions(config.SettingsPath().parent_path(), fs::perms::owner_all);
    EXPECT_EQ(dialogs::RecordNotStoredMessage(error), std::string("記録を保存できませんでした。\r") + c.reason)
        << c.what;
  }
}

TEST(RecordNotStoredTest, AnUnforeseenErrorStillSaysThatTheFileCouldNotBeWritten) {
  EXPECT_EQ(dialogs::RecordNotStoredMessage(31),
            "記録を保存できませんでした。\r設定ファイルに書き込めませんでした（エラー 31）。");
}

}  // namespace
