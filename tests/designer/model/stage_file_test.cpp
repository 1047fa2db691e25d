// The designer's stage set against its file: opening, saving, what a save keeps, and that it sees
// the stages as the game and the checker do.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "checker/stage_check.h"
#include "model/stage_set.h"
#include "model_files.h"
#include "ordinary_user.h"
#include "profile_file.h"
#include "profile_testing.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "settings/settings_file.h"

namespace designer {
namespace {

// A file with everything a save must keep: notes before sections, keys the game does not know,
// a later key of a known name, a section of another name, a section beyond the stage count, a
// later section of a stage's name (spelt with other case and blanks), a name in quotes.
const std::string kRichFile =
    "; \x96\xb6\x96\xe4 stages\r\n"
    "\r\n"
    "[ringshift]\r\n"
    "max_number=3\r\n"
    "author=someone\r\n"
    "\r\n"
    "; the line\r\n"
    "[puzzle_no.1]\r\n"
    "data_no.1=00000\r\n"
    "data_no.2=00000\r\n"
    "data_no.3 = 01110  \r\n"
    "data_no.4=00000\r\n"
    "data_no.5=00000\r\n"
    "hint=three in a row\r\n"
    "clear_count=9\r\n"
    "name=\" \x96\xb6 \"\r\n"
    "data_no.3=11111\r\n"
    "\r\n"
    "[options]\r\n"
    "sound=off\r\n"
    "[puzzle_no.2]\r\n"
    "data_no.1=10001\r\n"
    "data_no.2=0\r\n"
    "data_no.3=00a00\r\n"
    "data_no.5=10001\r\n"
    "clear_count=30\r\n"
    "name=Keeper\r\n"
    "[puzzle_no.3]\r\n"
    "data_no.1=01000\r\n"
    "data_no.2=01100\r\n"
    "data_no.3=00100\r\n"
    "data_no.4=00000\r\n"
    "data_no.5=00000\r\n"
    "clear_count=12\r\n"
    "name=Third\r\n"
    "[ Puzzle_No.1 ]\r\n"
    "data_no.1=11111\r\n"
    "[puzzle_no.9]\r\n"
    "data_no.1=10101\r\n"
    "; the end\r\n";

StageSet Open(const ModelFiles& files, const std::string& name) {
  OpenResult opened = StageSet::Open(files.Path(name));
  EXPECT_TRUE(opened.set) << opened.error;
  return std::move(*opened.set);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(StageFileOpen, AFileThatCannotBeReadOpensNothingAndSaysWhy) {
  if (RanAsOrdinaryUser()) return;
  ModelFiles files;
  files.Write("locked.ini", "[ringshift]\r\nmax_number=1\r\n");
  chmod(files.Path("locked.ini").c_str(), 0200);
  files.Write("other.ini", "[settings]\r\nmax_number=1\r\n");
  std::filesystem::create_directory(files.Path("folder.ini"));
  const std::pair<std::string, std::string> cases[] = {
      {"missing.ini", "見つかりません"},
      {"folder.ini", "フォルダー"},
      {"locked.ini", "権限"},
      {"other.ini", "ステージのファイルではありません"},
  };
  for (const auto& [name, words] : cases) {
    const OpenResult opened = StageSet::Open(files.Path(name));
    EXPECT_FALSE(opened.set) << name;
    EXPECT_TRUE(Contains(opened.error, words)) << name << ": " << opened.error;
  }
  EXPECT_FALSE(std::filesystem::exists(files.Path("missing.ini")));
  EXPECT_EQ(files.Read("other.ini"), "[settings]\r\nmax_number=1\r\n");
}

TEST(StageFileSave, AnUnchangedSetIsWrittenBackByteForByte) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  ASSERT_TRUE(set.SaveAs(files.Path("copy.ini")).saved);
  const std::string saved = files.Read("copy.ini");
  // The stages and the lines the game reads stay in their places.
  EXPECT_TRUE(Contains(saved,
                       "[ringshift]\r\nmax_number=3\r\nauthor=someone\r\n\r\n; the line\r\n[puzzle_no.1]\r\n"
                       "data_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3 = 01110  \r\ndata_no.4=00000\r\n"
                       "data_no.5=00000\r\nclear_count=9\r\nname=\" \x96\xb6 \"\r\nhint=three in a row\r\n"
                       "data_no.3=11111\r\n[puzzle_no.2]\r\n"))
      << saved;
  // The sections the game does not read as stages follow the stages, each with what led to it.
  EXPECT_TRUE(Contains(saved,
                       "name=Third\r\n\r\n[options]\r\nsound=off\r\n[ Puzzle_No.1 ]\r\ndata_no.1=11111\r\n"
                       "[puzzle_no.9]\r\ndata_no.1=10101\r\n; the end\r\n"))
      << saved;
  EXPECT_TRUE(saved.starts_with("; \x96\xb6\x96\xe4 stages\r\n\r\n[ringshift]")) << saved;
  // What the game reads of it is the same as before.
  StageSet again = Open(files, "copy.ini");
  ASSERT_EQ(again.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(again.Goal(i), set.Goal(i)) << i;
    EXPECT_EQ(again.Record(i).best, set.Record(i).best) << i;
    EXPECT_EQ(again.Record(i).name, set.Record(i).name) << i;
    EXPECT_EQ(again.RowFindings(i).size(), set.RowFindings(i).size()) << i;
  }
  EXPECT_EQ(set.Record(0).name, " 霧 ");
}

TEST(StageFileSave, TheShippedSetIsWrittenBackAsItIs) {
  ModelFiles files;
  std::ifstream in(RINGSHIFT_SHIPPED_STAGES, std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  files.Write("shipped.ini", shipped);
  StageSet set = Open(files, "shipped.ini");
  EXPECT_EQ(set.Count(), 128);
  EXPECT_EQ(set.Title(0), "横一文字（3個）");
  EXPECT_TRUE(set.Notices().empty());
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  EXPECT_EQ(files.Read("shipped.ini"), shipped);
}

TEST(StageFileSave, EditedStagesAreWrittenAsDigitsAndTheirStaleRecordsAsTheNewStartingRecord) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  set.ToggleCell(2, 5, 5);  // stage 3 changes: its record no longer holds
  set.Move({0}, 3);         // stage 1 moves to the end, unchanged
  set.AddStage(0);          // a new stage first
  MeasureLacking(set);
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  const std::string saved = files.Read("rich.ini");
  StageSet again = Open(files, "rich.ini");
  ASSERT_EQ(again.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again.Goal(i), set.Goal(i)) << i;
  EXPECT_TRUE(Contains(saved, "[ringshift]\r\nmax_number=4\r\n")) << saved;
  // The moved stage keeps its note, its lines and its record exactly.
  EXPECT_TRUE(Contains(saved,
                       "; the line\r\n[puzzle_no.4]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\n"
                       "data_no.3 = 01110  \r\ndata_no.4=00000\r\ndata_no.5=00000\r\nclear_count=9\r\n"
                       "name=\" \x96\xb6 \"\r\nhint=three in a row\r\n"))
      << saved;
  // The changed stage: five digits, and worst + 1 held by the same name.
  const int worst = set.FiguresOf(2)->worst;
  EXPECT_TRUE(Contains(saved, "[puzzle_no.2]\r\ndata_no.1=10001\r\n"));  // stage 2, unchanged, still second
  EXPECT_TRUE(Contains(saved,
                       "[puzzle_no.3]\r\ndata_no.1=01000\r\ndata_no.2=01100\r\ndata_no.3=00100\r\ndata_no.4=00000\r\n"
                       "data_no.5=00001\r\nclear_count=" +
                           std::to_string(worst + 1) + "\r\nname=Third\r\n"))
      << saved;
  EXPECT_EQ(again.Record(2).best, worst + 1);
  EXPECT_EQ(again.Record(2).name, "Third");
  // The new stage: an empty pattern with the starting record, held by the set's usual holder.
  EXPECT_TRUE(Contains(saved,
                       "[puzzle_no.1]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\n"
                       "data_no.4=00000\r\ndata_no.5=00000\r\nclear_count=1\r\nname="))
      << saved;
  EXPECT_EQ(again.Record(0).name, set.UsualHolder());
  EXPECT_NE(again.Record(0).name, settings::kNoHolder);
  // The stray sections stay after the stages, unread as before.
  EXPECT_TRUE(Contains(saved, "[options]\r\nsound=off\r\n[ Puzzle_No.1 ]\r\ndata_no.1=11111\r\n[puzzle_no.9]"));
  EXPECT_EQ(again.Notices().back(), set.Notices().back());
  ASSERT_EQ(set.Notices().size(), 2u);
  EXPECT_TRUE(Contains(set.Notices()[0], "[puzzle_no.9]")) << set.Notices()[0];
  EXPECT_TRUE(Contains(set.Notices()[1], "[options]、[Puzzle_No.1]")) << set.Notices()[1];
}

// A stage's title is the comment just above its header: edited, added and taken away as an edit,
// carried by a moved stage, written only where it changed.
TEST(StageFileTitles, AreTheCommentAboveTheHeaderAndGoWithTheirStage) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  EXPECT_EQ(set.Title(0), "the line");
  EXPECT_EQ(set.Title(1), "");
  EXPECT_EQ(set.Title(2), "");
  EXPECT_EQ(set.SetTitle(1, "  霧の面 "), std::vector<int>{1});
  EXPECT_EQ(set.Title(1), "霧の面");
  EXPECT_TRUE(set.SetTitle(1, "霧の面").empty());  // no change, no edit
  set.SetTitle(0, "first");
  set.Move({1}, 0);
  set.AddStage(3);
  set.SetTitle(3, "new one");
  // Neither a line break nor a character the file's code page lacks can stand in a comment.
  EXPECT_TRUE(set.SetTitle(2, "two\nlines").empty());
  EXPECT_TRUE(set.SetTitle(2, "smile \xF0\x9F\x98\x80").empty());
  MeasureLacking(set);
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  const std::string saved = files.Read("rich.ini");
  EXPECT_TRUE(Contains(
      saved, "author=someone\r\n" + *profile::EncodeText("; 霧の面") + "\r\n[puzzle_no.1]\r\ndata_no.1=10001\r\n"))
      << saved;
  EXPECT_TRUE(Contains(saved, "name=Keeper\r\n\r\n; first\r\n[puzzle_no.2]\r\ndata_no.1=00000\r\n")) << saved;
  // The untouched stage stays as it was, without a title.
  EXPECT_TRUE(Contains(saved, "data_no.3=11111\r\n[puzzle_no.3]\r\ndata_no.1=01000\r\n")) << saved;
  EXPECT_TRUE(Contains(saved, "name=Third\r\n\r\n; new one\r\n[puzzle_no.4]\r\n")) << saved;
  StageSet again = Open(files, "rich.ini");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again.Title(i), set.Title(i)) << i;

  // A title taken away takes its line with it; undone, the stored line comes back as it was.
  again.SetTitle(1, "");
  MeasureLacking(again);
  EXPECT_TRUE(Contains(*again.Text(), "name=Keeper\r\n\r\n[puzzle_no.2]\r\n")) << *again.Text();
  again.Undo();
  EXPECT_EQ(*again.Text(), saved);
}

// A file name the user gives is a Linux file name: a backslash is a character of it.
TEST(StageFileSave, FileNamesWithBackslashesAreTakenAsTheyAre) {
  ModelFiles files;
  files.Write("back\\slash.ini", kRichFile);
  StageSet set = Open(files, "back\\slash.ini");
  EXPECT_EQ(set.Count(), 3);
  std::filesystem::create_directory(files.Path("sa"));
  ASSERT_TRUE(set.SaveAs(files.Path("sa\\ve.ini")).saved);
  EXPECT_EQ(Open(files, "sa\\ve.ini").Goal(0), set.Goal(0));
  EXPECT_FALSE(std::filesystem::exists(files.Path("sa/ve.ini")));
}

TEST(StageFileSave, AFileChangedOnDiskIsRefusedUntilTheUserSaysOverwrite) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  set.ToggleCell(0, 1, 1);
  MeasureLacking(set);
  files.Write("rich.ini", kRichFile + "[late]\r\nk=1\r\n");
  const SaveResult refused = set.Save(SaveMode::kIfUnchangedOnDisk);
  EXPECT_FALSE(refused.saved);
  EXPECT_TRUE(refused.changedOnDisk);
  EXPECT_TRUE(Contains(refused.message, "変更されています")) << refused.message;
  EXPECT_TRUE(set.Modified());
  EXPECT_EQ(files.Read("rich.ini"), kRichFile + "[late]\r\nk=1\r\n");
  ASSERT_TRUE(set.Save(SaveMode::kOverwrite).saved);
  EXPECT_FALSE(set.Modified());
  // Saved, the file is the set's again: the next save goes through without asking.
  set.ToggleCell(0, 1, 1);
  EXPECT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
}

TEST(StageFileSave, SaveAsMovesTheSetToTheNewFile) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  set.ToggleCell(0, 1, 1);
  MeasureLacking(set);
  ASSERT_TRUE(set.SaveAs(files.Path("new.ini")).saved);
  EXPECT_EQ(set.File(), files.Path("new.ini"));
  EXPECT_EQ(files.Read("rich.ini"), kRichFile);
  files.Write("rich.ini", "changed");  // no longer the set's file
  set.ToggleCell(0, 1, 2);
  MeasureLacking(set);
  EXPECT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  EXPECT_EQ(Open(files, "new.ini").Goal(0), set.Goal(0));
}

// A record that follows a worst case needs that worst case: the save is refused, without searching,
// until it is measured, and the file stays as it was.
TEST(StageFileSave, IsRefusedWhileARecordsWorstCaseIsNotMeasured) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  set.ToggleCell(2, 5, 5);                 // a changed pattern: its record follows its worst case
  set.SetStartingRecords({0}, "Starter");  // and so does a starting record
  const std::vector<FiguresRequest> lacking = set.LackingForText();
  ASSERT_EQ(lacking.size(), 2u);
  EXPECT_EQ(lacking[0].goal, set.Goal(0));
  EXPECT_EQ(lacking[1].goal, set.Goal(2));
  EXPECT_FALSE(set.Text());
  for (const SaveResult& refused : {set.Save(SaveMode::kIfUnchangedOnDisk), set.SaveAs(files.Path("other.ini"))}) {
    EXPECT_FALSE(refused.saved);
    EXPECT_TRUE(Contains(refused.message, "測定")) << refused.message;
  }
  EXPECT_EQ(set.FiguresOf(0), nullptr) << "the save measured nothing itself";
  EXPECT_EQ(files.Read("rich.ini"), kRichFile);
  EXPECT_FALSE(std::filesystem::exists(files.Path("other.ini")));
  EXPECT_EQ(set.File(), files.Path("rich.ini"));
  EXPECT_TRUE(set.Modified());
  MeasureLacking(set);
  EXPECT_TRUE(set.LackingForText().empty());
  EXPECT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
}

TEST(StageFileSave, ASaveKilledBetweenWriteAndReplaceLeavesTheOldFile) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  set.ToggleCell(1, 4, 4);
  MeasureLacking(set);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t saver = fork();
  if (saver == 0) {
    profile::testing::SetBeforeReplaceHook([&] {
      const char byte = 'x';
      (void)!write(ready[1], &byte, 1);
      pause();
    });
    _exit(set.Save(SaveMode::kIfUnchangedOnDisk).saved ? 0 : 1);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);  // written and flushed, not yet in place
  close(ready[0]);
  kill(saver, SIGKILL);
  int status = 0;
  waitpid(saver, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(files.Read("rich.ini"), kRichFile);
  // What the killed save left is no stage file and goes at the next open.
  const std::filesystem::path left = profile::TemporaryFileOf(files.Path("rich.ini"));
  EXPECT_TRUE(std::filesystem::exists(left));
  Open(files, "rich.ini");
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);  // the old file is still the one opened
}

// A file-size limit (ulimit -f) below the new file: the save fails with a message and the edits
// stay, the process lives on, and nothing is left beside the file.
TEST(StageFileSave, AWriteTheSystemRefusesIsAFailedSaveThatKeepsTheEdits) {
  ModelFiles files;
  files.Write("rich.ini", kRichFile);
  StageSet set = Open(files, "rich.ini");
  for (int i = 0; i < 5; ++i) set.AddStage(0);  // longer than the file, short of its hidden stage 9
  MeasureLacking(set);
  const pid_t saver = fork();
  if (saver == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(kRichFile.size());
    setrlimit(RLIMIT_FSIZE, &limit);
    const SaveResult result = set.Save(SaveMode::kIfUnchangedOnDisk);
    const bool told = !result.saved && result.message.find("上限") != std::string::npos;
    _exit(told && set.Modified() && set.Count() == 8 ? 0 : 1);
  }
  int status = 0;
  waitpid(saver, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(files.Read("rich.ini"), kRichFile);
  EXPECT_FALSE(std::filesystem::exists(profile::TemporaryFileOf(files.Path("rich.ini"))));
}

// Sections of stages beyond the stage count are hidden: told at open, kept, and replaced by the
// set's own stages only when the save is told to.
TEST(StageFileSave, HiddenStagesAreToldAndReplacedOnlyWhenTheUserSaysSo) {
  ModelFiles files;
  std::string text = "[ringshift]\r\nmax_number=3\r\n";
  for (const int number : {1, 2, 3, 4, 5, 128})
    text += "[puzzle_no." + std::to_string(number) + "]\r\ndata_no.1=10000\r\ndata_no.2=0000" +
            std::to_string(number % 2) + "\r\nname=Hidden" + std::to_string(number) + "\r\n";
  files.Write("hidden.ini", text);
  StageSet set = Open(files, "hidden.ini");
  ASSERT_EQ(set.Notices().size(), 1u);
  EXPECT_TRUE(Contains(set.Notices()[0], "[puzzle_no.4]〜[puzzle_no.128]（3 節）")) << set.Notices()[0];
  EXPECT_TRUE(set.HiddenStagesReached().empty());
  set.AddStage(0);
  MeasureLacking(set);
  EXPECT_EQ(set.HiddenStagesReached(), std::vector<int>{4});
  const SaveResult refused = set.Save(SaveMode::kIfUnchangedOnDisk);
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(refused.hiddenReached, std::vector<int>{4});
  EXPECT_TRUE(Contains(refused.message, "[puzzle_no.4]")) << refused.message;
  EXPECT_EQ(files.Read("hidden.ini"), text);
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk, HiddenStages::kReplace).saved);
  const std::string saved = files.Read("hidden.ini");
  std::size_t sections = 0;
  for (std::size_t at = saved.find("[puzzle_no.4]"); at != std::string::npos; at = saved.find("[puzzle_no.4]", at + 1))
    ++sections;
  EXPECT_EQ(sections, 1u) << saved;
  EXPECT_FALSE(Contains(saved, "Hidden4")) << saved;
  EXPECT_TRUE(Contains(saved, "[puzzle_no.5]\r\ndata_no.1=10000\r\ndata_no.2=00001\r\nname=Hidden5\r\n"));
  const StageSet again = Open(files, "hidden.ini");
  EXPECT_EQ(again.Record(3).name, "Hidden3");  // the old third stage, now fourth
  ASSERT_EQ(again.Notices().size(), 1u);
  EXPECT_TRUE(Contains(again.Notices()[0], "[puzzle_no.5]〜[puzzle_no.128]（2 節）")) << again.Notices()[0];
}

// A stage count the game bounds, or one past the last stage's section, is told at open.
TEST(StageFileOpen, AStageCountTheGameDoesNotTakeAsStoredIsTold) {
  ModelFiles files;
  const struct {
    const char* count;
    int stages;
    const char* told;
  } kCases[] = {
      {"0", 1, "1 ステージとして読みます"},
      {"-4", 1, "1 ステージとして読みます"},
      {"99999", 32767, "32767 ステージとして読みます"},
      {"200", 200, "ステージ 3〜200 は空のステージ"},
      {"2", 2, nullptr},
  };
  for (const auto& c : kCases) {
    files.Write("count.ini", std::string("[ringshift]\r\nmax_number=") + c.count +
                                 "\r\n[puzzle_no.1]\r\ndata_no.1=11000\r\n[puzzle_no.2]\r\ndata_no.1=10100\r\n");
    const StageSet set = Open(files, "count.ini");
    EXPECT_EQ(set.Count(), c.stages) << c.count;
    if (c.told == nullptr) {
      EXPECT_TRUE(set.Notices().empty()) << c.count;
      continue;
    }
    ASSERT_FALSE(set.Notices().empty()) << c.count;
    EXPECT_TRUE(Contains(set.Notices()[0], c.told)) << set.Notices()[0];
  }
}

// Bytes no character of the code page spells are told with the stage that holds them, and kept: a
// save writes every line it does not change back byte for byte.
TEST(StageFileOpen, StrayBytesAreToldWithTheirStageAndKept) {
  ModelFiles files;
  const std::string text =
      "[ringshift]\r\nmax_number=2\r\n[puzzle_no.1]\r\ndata_no.1=11000\r\n"
      "[puzzle_no.2]\r\ndata_no.1=10100\r\nname=a\xA0\r\nnote=\x87\x90\r\n";
  files.Write("odd.ini", text);
  StageSet set = Open(files, "odd.ini");
  ASSERT_EQ(set.Notices().size(), 1u);
  EXPECT_TRUE(Contains(set.Notices()[0], "ステージ2に")) << set.Notices()[0];
  EXPECT_TRUE(Contains(set.Notices()[0], "「?」")) << set.Notices()[0];
  set.ToggleCell(1, 5, 5);
  MeasureLacking(set);
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  const std::string saved = files.Read("odd.ini");
  EXPECT_TRUE(Contains(saved, "name=a\xA0\r\nnote=\x87\x90\r\n")) << saved;
}

// What the set derives for each stage is what the checker finds, on files of every kind of problem.
TEST(StageFileProblems, MatchTheCheckersFindings) {
  ModelFiles files;
  const std::string files_text[] = {
      kRichFile,
      // short rows, other characters, a missing row, a missing section, an empty and a full
      // pattern, the same puzzle moved and turned
      "[ringshift]\r\nmax_number=7\r\n"
      "[puzzle_no.1]\r\ndata_no.1=101\r\ndata_no.2=0x0x0\r\ndata_no.3=\x82\x50\x82\x4f\x82\x50\r\n"
      "data_no.4=00100\r\nclear_count=2\r\n"
      "[puzzle_no.3]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\ndata_no.4=00000\r\n"
      "data_no.5=00000\r\n"
      "[puzzle_no.4]\r\ndata_no.1=11111\r\ndata_no.2=11111\r\ndata_no.3=11111\r\ndata_no.4=11111\r\n"
      "data_no.5=11111\r\n"
      "[puzzle_no.5]\r\ndata_no.1=11000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\ndata_no.4=00000\r\n"
      "data_no.5=00000\r\nclear_count=1\r\n"
      "[puzzle_no.6]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00010\r\ndata_no.4=00010\r\n"
      "data_no.5=00000\r\nclear_count=99\r\nname=Big\r\n"
      "[puzzle_no.7]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\ndata_no.4=00110\r\n"
      "data_no.5=00000\r\n",
  };
  for (const std::string& text : files_text) {
    files.Write("stages.ini", text);
    StageSet set = Open(files, "stages.ini");
    for (const FiguresRequest& m : set.Unmeasured()) set.AcceptFigures(m, search::MeasureDifficulty(m.goal, m.from));

    const settings::Source source(profile::Snapshot(files.Path("stages.ini").c_str()));
    checker::StageSource stages;
    stages.stageCount = settings::ReadStageCount(source);
    stages.findRow = [&](std::int16_t stage, int row) { return settings::FindPatternRow(source, stage, row); };
    stages.readRow = [&](std::int16_t stage, int row) { return settings::ReadPatternRowFrom(source, stage, row); };
    stages.readRecord = [&](std::int16_t stage) {
      const settings::StageRecord record = settings::ReadStageRecord(stage, source);
      return checker::StoredRecord{record.best, record.name};
    };
    const std::vector<checker::StageReport> reports = checker::CheckStages(stages);
    ASSERT_EQ(static_cast<int>(reports.size()), set.Count());
    for (int i = 0; i < set.Count(); ++i) {
      const checker::StageReport& report = reports[static_cast<std::size_t>(i)];
      const std::string stage = "stage " + std::to_string(i + 1) + " of " + text.substr(0, 40);
      EXPECT_EQ(set.Pattern(i), report.pattern) << stage;
      EXPECT_EQ(set.Pieces(i), report.pieces) << stage;
      EXPECT_EQ(set.Scramblable(i), report.scramblable) << stage;
      EXPECT_EQ(set.Dealt(i), search::BitsOf(report.dealt)) << stage;
      EXPECT_EQ(set.SameAs(i), report.sameAs) << stage;
      EXPECT_EQ(set.Record(i).best, report.record.best) << stage;
      EXPECT_EQ(set.Record(i).name, report.record.name) << stage;
      EXPECT_EQ(set.DealtShortest(i), report.difficulty.from) << stage;
      EXPECT_EQ(set.RecordBeatable(i), report.RecordBeatable()) << stage;
      EXPECT_EQ(set.FiguresOf(i)->worst, report.difficulty.worst) << stage;
      const std::vector<checker::RowFinding> findings = set.RowFindings(i);
      ASSERT_EQ(findings.size(), report.rowFindings.size()) << stage;
      for (std::size_t f = 0; f < findings.size(); ++f) {
        EXPECT_EQ(findings[f].row, report.rowFindings[f].row) << stage;
        EXPECT_EQ(findings[f].stored, report.rowFindings[f].stored) << stage;
        EXPECT_EQ(findings[f].problems, report.rowFindings[f].problems) << stage;
      }
    }
  }
}

}  // namespace
}  // namespace designer
