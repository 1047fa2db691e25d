/*
 * Checks how the game's settings are read and written: fixed-width fields, stage section names,
 * the clamped stage count, pattern rows cut to 13 code-page bytes in whole characters, best
 * records, reads of other files, and snapshots. Each test first makes a TempConfig, which points
 * XDG_CONFIG_HOME at a fresh folder, so reads that take no file name reach that test's own file;
 * WriteSettings has to come before the reads it feeds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "gameplay/stage_loading.h"
#include "settings/settings_file.h"
#include "temp_config.h"
#include "win32/error.h"
#include "win32/profile.h"

namespace settings {
namespace {

// Widths count characters, not bytes: "霧紋" is six bytes in UTF-8 yet gets 18 blanks, as "23" does,
// to make 20; longer values are cut to 20, and names fill to 15.
TEST(Fields, AreCutOrFilledToTheirWidthInCharacters) {
  EXPECT_EQ(ValueField("23"), "23" + std::string(18, ' '));
  EXPECT_EQ(NameField("data_no.1"), "data_no.1      ");
  EXPECT_EQ(ValueField("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(ValueField("霧紋"), "霧紋" + std::string(18, ' '));
  EXPECT_EQ(ValueField(""), std::string(20, ' '));
}

// The number is written as is, sign included, then filled to 15: "puzzle_no." is 10 characters, so
// 32767 fills the field exactly and -6 leaves three blanks.
TEST(StageSection, IsAFifteenCharacterField) {
  EXPECT_EQ(StageSection(12), "puzzle_no.12   ");
  EXPECT_EQ(StageSection(7), "puzzle_no.7    ");
  EXPECT_EQ(StageSection(-6), "puzzle_no.-6   ");
  EXPECT_EQ(StageSection(32767), "puzzle_no.32767");
}

// Section and key names match in any case and with blanks around them; values below 1 become 1,
// and 40000 becomes 32767, the largest 16-bit value.
TEST(StageCount, MissingIsOneAndOutOfRangeValuesAreBroughtIntoRange) {
  TempConfig config;
  struct Case {
    const char* file;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"", 1},
      {"[ringshift]\nmax_number=20\n", 20},
      {"[ringshift]\nmax_number=0\n", 1},
      {"[ringshift]\nmax_number=-4\n", 1},
      {"[ringshift]\nmax_number=40000\n", 32767},
      {"[RingShift]\n MAX_NUMBER = 7 \n", 7},
  };
  for (const Case& c : cases) {
    config.WriteSettings(c.file);
    EXPECT_EQ(ReadStageCount(), c.expected) << c.file;
  }
}

TEST(PatternRows, ReadAtMostThirteenCharactersAndDefaultToEmpty) {
  TempConfig config;
  // Row 1 holds 18 characters and comes back as its first 13; row 2 is missing and reads as
  // "00000".
  config.WriteSettings("[puzzle_no.12]\ndata_no.1=123456789012345678\ndata_no.3=01010\n");
  EXPECT_EQ(ReadPatternRow(12, 1), "1234567890123");
  EXPECT_EQ(ReadPatternRow(12, 2), "00000");
  EXPECT_EQ(ReadPatternRow(12, 3), "01010");
}

// Code page 932 bytes as the file holds them.
const std::string kA = "\x82\xA0";  // あ, two bytes
const std::string kKa = "\xB1";     // ｱ, one byte
std::string Times(int n, const std::string& text) {
  std::string repeated;
  for (int i = 0; i < n; ++i) repeated += text;
  return repeated;
}

// The read of a row takes 13 bytes of the file's code page, never half a character, whatever the
// characters take once they arrive.
TEST(PatternRows, ReadThirteenBytesOfTheCodePageInWholeCharacters) {
  TempConfig config;
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {kA + "1111", "あ1111"},
      {Times(5, kA), "あああああ"},
      {Times(6, kA) + "1", "ああああああ1"},
      {"1" + Times(7, kA), "1ああああああ"},
      {"11" + Times(6, kA), "11あああああ"},
      {Times(14, kKa), "ｱｱｱｱｱｱｱｱｱｱｱｱｱ"},
  };
  // Each case is one row of stage 1. For example, "1" plus seven two-byte characters is 15 bytes,
  // and 13 bytes would end inside the seventh, so six come back; "11" plus six is 14 bytes, giving
  // five.
  std::string file = "[puzzle_no.1]\r\n";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    file += "data_no." + std::to_string(i + 1) + "=" + cases[i].stored + "\r\n";
  config.WriteSettings(file);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const int row = static_cast<int>(i + 1);
    EXPECT_EQ(ReadPatternRow(1, row), cases[i].read) << row;
    // FindPatternRow, given the path TempConfig reports, must agree with the read through the bare
    // name.
    EXPECT_EQ(FindPatternRow(config.SettingsPath().c_str(), 1, row), cases[i].read) << row;
  }
}

// The game loads a stage through these reads: a double-byte character is one empty cell.
TEST(PatternRows, MixedWithDoubleByteCharactersGiveOneCellACharacter) {
  TempConfig config;
  // max_number=1 lets stage 1 load; rows 1 to 4 mix the two-byte あ and the one-byte ｱ, and row 5
  // is missing.
  config.WriteSettings("[ringshift]\r\nmax_number=1\r\n[puzzle_no.1]\r\ndata_no.1=" + kA + "1111\r\ndata_no.2=1" + kA +
                       "1" + kA + "1\r\ndata_no.3=" + Times(4, kA) + "1\r\ndata_no.4=" + kKa + "1111\r\n");
  game::Form1Fields f;
  game::ResetBoard(f);
  f.StageCount = ReadStageCount();
  runtime::Rnd rnd;
  game::LoadStage(f, 1, rnd, ReadPatternRow);
  // Traced: "1あ1あ1" gives "#.#.#", each 1 a # and each あ one dot; "ｱ1111" gives ".####"; the
  // missing row 5 reads "00000" and shows as five dots.
  EXPECT_EQ(game::GridText(f.GoalCells), ".####\n#.#.#\n....#\n.####\n.....\n");
}

TEST(Records, DefaultsAndTheRecordWrittenReadBack) {
  TempConfig config;
  config.WriteSettings("[puzzle_no.4]\ndata_no.1=10000\n");
  // Stage 4 has a pattern row but no record keys, so it reads as best 1, name "None".
  StageRecord none = ReadStageRecord(4);
  EXPECT_EQ(none.best, 1);
  EXPECT_EQ(none.name, "None");

  EXPECT_EQ(WriteStageRecord(4, 23, "霧の人"), static_cast<DWORD>(ERROR_SUCCESS));
  const StageRecord written = ReadStageRecord(4);
  EXPECT_EQ(written.best, 23);
  EXPECT_EQ(written.name, "霧の人");
  EXPECT_NE(config.ReadSettings().find("data_no.1=10000"), std::string::npos);

  EXPECT_EQ(WriteStageRecord(4, 22, ""), static_cast<DWORD>(ERROR_SUCCESS));
  // An empty name is stored and read back empty, not as the default "None".
  EXPECT_EQ(ReadStageRecord(4).name, "");
}

TEST(Records, LongNamesComeBackCutToEighteenBytesAndHugeBestsCountAsTheLargest) {
  TempConfig config;
  config.WriteSettings("[puzzle_no.1]\nclear_count=40000\nname=ABCDEFGHIJKLMNOPQRSTUV\n");
  // Ten double-byte characters take 20 bytes in the file, twenty half-width ones 20 too.
  EXPECT_EQ(WriteStageRecord(2, 5, "あいうえおかきくけこ"), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(WriteStageRecord(3, 5, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ"), static_cast<DWORD>(ERROR_SUCCESS));
  // clear_count=40000 is beyond 16 bits and reads as 32767; the 22-letter name comes back as its
  // first 18 bytes.
  EXPECT_EQ(ReadStageRecord(1).best, 32767);
  EXPECT_EQ(ReadStageRecord(1).name, "ABCDEFGHIJKLMNOPQR");
  // Nine two-byte characters make 18 bytes, so the tenth is dropped whole; the half-width name
  // keeps 18 of its 20.
  EXPECT_EQ(ReadStageRecord(2).name, "あいうえおかきくけ");
  EXPECT_EQ(ReadStageRecord(3).name, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂ");
}

TEST(OtherFiles, AreReadLikeTheGamesOwnAndTellMissingKeysApart) {
  TempConfig config;
  const std::string file = (config.Root() / "other.ini").string();
  EXPECT_FALSE(HasStageCount(file.c_str()));  // no file at all
  std::ofstream(file, std::ios::binary)
      << "[ringshift]\r\nmax_number=0\r\n[puzzle_no.3]\r\ndata_no.1=0110011111111111\r\ndata_no.2=\r\n"
         "clear_count=9\r\nname=ABC\r\n";
  // The key is present though its 0 reads as 1, so HasStageCount tells a stored count from a
  // missing one.
  EXPECT_TRUE(HasStageCount(file.c_str()));
  EXPECT_EQ(ReadStageCount(file.c_str()), 1);
  EXPECT_EQ(ReadPatternRowFrom(file.c_str(), 3, 1), "0110011111111");
  // Where ReadPatternRowFrom falls back to "00000", FindPatternRow answers "" for a key set to
  // nothing and nullopt for an absent key.
  EXPECT_EQ(ReadPatternRowFrom(file.c_str(), 3, 3), "00000");
  EXPECT_EQ(FindPatternRow(file.c_str(), 3, 1), "0110011111111");
  EXPECT_EQ(FindPatternRow(file.c_str(), 3, 2), "");
  EXPECT_EQ(FindPatternRow(file.c_str(), 3, 3), std::nullopt);
  EXPECT_EQ(ReadStageRecord(3, file.c_str()).best, 9);
  EXPECT_EQ(ReadStageRecord(3, file.c_str()).name, "ABC");
  // The game's own file is another.
  config.WriteSettings("[puzzle_no.3]\nclear_count=5\n");
  EXPECT_EQ(ReadStageRecord(3).best, 5);
  std::ofstream(file, std::ios::binary) << "[ringshift]\r\nlast=1\r\n";
  // A [ringshift] section without max_number counts as having no stage count.
  EXPECT_FALSE(HasStageCount(file.c_str()));
}

// The checker and the designer read a snapshot of the file; it answers every access as the file
// read anew does, and keeps answering so when the file changes.
TEST(Snapshots, AnswerEveryAccessAsTheFileReadAnewAndAreReadOnce) {
  TempConfig config;
  const std::string file = (config.Root() / "other.ini").string();
  // The text mixes duplicate keys, keys in other cases and with blanks, quoted values, CR-only
  // line ends, a count followed by letters and a second section differing only in case.
  const std::string text =
      "[ringshift]\r\nmax_number=3\r\nmax_number=9\r\n"
      "[puzzle_no.1]\r\ndata_no.1=0110011111111111\r\ndata_no.2=\r\nDATA_NO.3 = \"01 1\"\r\n"
      "data_no.4=\x96\xb6\x96\xb6\x96\xb6\x96\xb6\x96\xb6\x96\xb6\x96\xb6\r\nclear_count=12abc\r\nname=  '\x96\xb6' "
      "\r\n"
      "[puzzle_no.2]\rdata_no.5=10101\rclear_count=99999\r"
      "[Puzzle_No.1]\nclear_count=1\n";
  std::ofstream(file, std::ios::binary) << text;
  const Source anew(file.c_str());
  const Source once(profile::Snapshot(file.c_str()));
  const auto answers = [](const Source& source) {
    // Every read of stages 1 to 3, rows 1 to 5, is joined into one string so that one comparison
    // covers them all; "-" marks a row FindPatternRow did not find.
    std::string all = std::to_string(HasStageCount(source)) + "/" + std::to_string(ReadStageCount(source));
    for (std::int16_t stage = 1; stage <= 3; ++stage) {
      for (int row = 1; row <= 5; ++row)
        all += "|" + ReadPatternRowFrom(source, stage, row) + "|" + FindPatternRow(source, stage, row).value_or("-");
      const StageRecord record = ReadStageRecord(stage, source);
      all += "|" + std::to_string(record.best) + "|" + record.name;
    }
    return all;
  };
  const std::string expected = answers(anew);
  EXPECT_EQ(answers(once), expected);
  EXPECT_NE(expected.find("|0110011111111|"), std::string::npos) << expected;  // the reads are the game's
  std::ofstream(file, std::ios::binary) << "[ringshift]\r\nmax_number=1\r\n";
  // The snapshot, taken before the rewrite, keeps its answers, while the anew source sees the new
  // file.
  EXPECT_EQ(answers(once), expected);
  EXPECT_NE(answers(anew), expected);
}

}  // namespace
}  // namespace settings
