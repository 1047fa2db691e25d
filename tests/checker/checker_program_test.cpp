// The program ringshift-stages on real files: which file it reads, how it reads it, what it
// prints and its exit status.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>

#include "checker_run.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Code page 932 bytes: 霧の番人 as the game's own files hold it.
const std::string kKeeperCp932 = "\x96\xB6\x82\xCC\x94\xD4\x90\x6C";

// Two stages in the game's own form: code page 932, CR LF, and the names spelt with other letter
// cases and blanks, which the game's reads match all the same.
const std::string kTwoStages =
    "; two stages\r\n[RingShift]\r\nmax_number = 2\r\n"
    "[puzzle_no.1]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=01110\r\ndata_no.4=00000\r\n"
    "data_no.5=00000\r\nclear_count=24\r\nname=" +
    kKeeperCp932 +
    "\r\n"
    "[PUZZLE_NO.2]\r\n DATA_NO.1 =10001\r\ndata_no.2=00000\r\ndata_no.3=00100\r\ndata_no.4=00000\r\n"
    "data_no.5=10001\r\nclear_count=30\r\n";

// Each test gets two fresh temporary folders. One is the checker's working directory, against
// which relative file names resolve; the other is handed to RunChecker as the configuration
// folder, so no real user settings file can leak into a run.
class CheckerProgram : public ::testing::Test {
 protected:
  // Parent folders are created first so that nested names such as sets/two.ini can be written;
  // binary mode keeps the CR LF line ends and code page 932 bytes exactly as given.
  void Write(const fs::path& path, const std::string& bytes) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  CheckerRun Run(const QStringList& arguments) const { return RunChecker(arguments, folder_.Path(), config_.Path()); }
  fs::path Folder() const { return folder_.Path(); }
  // This is where the checker looks for the player's own settings file when no file is named; only
  // the test of that fallback writes here.
  fs::path UserFile() const { return config_.Path() / "ringshift" / "ringshift.ini"; }

 private:
  TempFolder folder_;
  TempFolder config_;
};

TEST_F(CheckerProgram, ReadsAFileByItsRelativePathAsTheGameReadsItsOwn) {
  Write(Folder() / "sets" / "two.ini", kTwoStages);
  // A relative name is resolved against the working folder, and the report's file field echoes it
  // as given.
  const CheckerRun run = Run({"--json", "sets/two.ini"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const QJsonDocument report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out));
  EXPECT_EQ(report["file"].toString(), "sets/two.ini");
  EXPECT_EQ(report["stage_count"].toInt(), 2);
  const QJsonArray stages = report["stages"].toArray();
  ASSERT_EQ(stages.size(), 2);
  // The name stored in code page 932 must arrive in the JSON as UTF-8.
  EXPECT_EQ(stages[0]["name"].toString(), QString::fromUtf8("霧の番人"));
  EXPECT_EQ(stages[0]["pieces"].toInt(), 3);
  // Stage 2's rows 10001, 00000, 00100, 00000 and 10001 hold five 1 cells, so five pieces; stage
  // 1's single 01110 row gives three.
  EXPECT_EQ(stages[1]["pieces"].toInt(), 5);
  // In patterns a 1 cell prints as # and a 0 cell as a dot, so 10001 becomes #...#.
  EXPECT_EQ(stages[1]["pattern"].toArray()[0].toString(), "#...#");
  EXPECT_EQ(stages[1]["clear_count"].toInt(), 30);
  // Stage 2 has no name key, and the report shows None for it.
  EXPECT_EQ(stages[1]["name"].toString(), "None");

  // An absolute path works as well, and --stage 2 keeps stage 1 out of the text report.
  const CheckerRun one = Run({"--stage", "2", (Folder() / "sets" / "two.ini").c_str()});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  // 53130 is the number of ways to place 5 pieces on 25 cells: 25·24·23·22·21 / 120.
  EXPECT_NE(one.out.find("stage 2: 5 pieces, 53130 arrangements\n"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("stage 1:"), std::string::npos);
}

TEST_F(CheckerProgram, WithoutAFileChecksTheUsersSettingsFileOrElseTheShippedSet) {
  // With no file named and the configuration folder empty, the shipped set is checked. --stage 1
  // measures one stage only, yet stage_count still counts every stage of the file.
  const CheckerRun shipped = Run({"--json", "--stage", "1"});
  ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(shipped.out))["file"].toString(), "ringshift.ini");
  EXPECT_GE(QJsonDocument::fromJson(QByteArray::fromStdString(shipped.out))["stage_count"].toInt(), 100);

  // Once a settings file exists in the configuration folder, it is checked instead of the shipped
  // set.
  Write(UserFile(), kTwoStages);
  const CheckerRun own = Run({"--json"});
  ASSERT_EQ(own.exitCode, 0) << own.err;
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(own.out))["stage_count"].toInt(), 2);
}

TEST_F(CheckerProgram, AStageThatCannotBePlayedFailsWithItsStageAndRowOnStandardError) {
  std::string broken = kTwoStages;
  // The 15 characters of stage 2's row 3 become the 3-character row 0x1, which is both short and
  // non-digit. Stage 1's row 3 reads 01110, so find cannot land there.
  broken.replace(broken.find("data_no.3=00100"), 15, "data_no.3=0x1");
  Write(Folder() / "broken.ini", broken);
  const CheckerRun run = Run({"broken.ini"});
  // An unplayable stage gives exit status 1, not the 2 kept for usage and reading errors, and the
  // report is still written to standard output.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "broken.ini: stage 2, row 3 \"0x1\": short, non-digit\n");
  EXPECT_NE(run.out.find("  error: row 3 \"0x1\": short, non-digit\n"), std::string::npos) << run.out;
  // The stage asked for decides alone.
  EXPECT_EQ(Run({"--stage", "1", "broken.ini"}).exitCode, 0);
}

// A double-byte character is one cell and one character of the row it reports, as in the game.
TEST_F(CheckerProgram, ReadsAndReportsRowsByTheCharactersOfTheFilesCodePage) {
  // These are five two-byte sequences; the expected messages below show each as a single
  // character.
  const std::string a = "\x82\xA0", i = "\x82\xA2", u = "\x82\xA4", e = "\x82\xA6", o = "\x82\xA8";
  std::string mixed = kTwoStages;
  // The 32 bytes replaced are stage 2's rows 2 and 3 with the CR LF between them. The new row 2 is
  // ten bytes but five characters, so it is only non-digit, not long; row 3 is one double-byte
  // character plus 1111.
  mixed.replace(mixed.find("data_no.2=00000\r\ndata_no.3=00100"), 32,
                "data_no.2=" + a + i + u + e + o + "\r\ndata_no.3=" + a + "1111");
  Write(Folder() / "mixed.ini", mixed);
  // Even with errors the JSON report is written, and with --stage 2 its stages array holds just
  // that stage.
  const CheckerRun run = Run({"--json", "--stage", "2", "mixed.ini"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "mixed.ini: stage 2, row 2 \"あいうえお\": non-digit\n"
            "mixed.ini: stage 2, row 3 \"あ1111\": non-digit\n");
  const QJsonArray pattern =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["stages"][0]["pattern"].toArray();
  ASSERT_EQ(pattern.size(), 5);
  // A cell whose character is not a digit reads as empty, so a non-digit row still gives five
  // cells.
  EXPECT_EQ(pattern[1].toString(), ".....");
  EXPECT_EQ(pattern[2].toString(), ".####");
}

TEST_F(CheckerProgram, BadUsageAndFilesThatCannotBeReadExitWithTwo) {
  Write(Folder() / "two.ini", kTwoStages);
  Write(Folder() / "notes.ini", "[notes]\r\nkey=value\r\n");
  fs::create_directories(Folder() / "folder.ini");
  // The cases are files that cannot be read as stages (absent, without stage sections, a folder),
  // stage numbers out of range or not numbers, a bad or missing -j count, a missing value, two
  // files, and an unknown option.
  const QStringList bad[] = {{"missing.ini"},
                             {"notes.ini"},
                             {"folder.ini"},
                             {"--stage", "3", "two.ini"},
                             {"--stage", "0", "two.ini"},
                             {"--stage", "x", "two.ini"},
                             {"-j", "0", "two.ini"},
                             {"-j", "two.ini"},
                             {"--stage"},
                             {"two.ini", "two.ini"},
                             {"--verbose", "two.ini"}};
  for (const QStringList& arguments : bad) {
    const CheckerRun run = Run(arguments);
    // Every refusal exits with 2, says why on standard error and writes nothing to standard
    // output.
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_NE(run.err, "") << arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "") << arguments.join(' ').toStdString();
  }
  const CheckerRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind searching back from position 0 can only match at 0, so this checks that the usage line
  // opens the help text.
  EXPECT_EQ(help.out.rfind("usage: ringshift-stages [--stage N] [--json] [-j N] [--use-atlas ATLAS | --no-atlas] "
                           "[FILE]\n",
                           0),
            0u);
}

// Six stages of a few pieces each, two of them the same pattern.
std::string SixStages() {
  // Stages 1 and 4 share a pattern, and clear_count runs from 20 to 25.
  const char* const patterns[][5] = {
      {"00000", "01110", "00000", "00000", "00000"}, {"10001", "00000", "00100", "00000", "10001"},
      {"11000", "10000", "00000", "00001", "00011"}, {"00000", "01110", "00000", "00000", "00000"},
      {"01010", "10101", "00000", "00000", "00000"}, {"00100", "01110", "00100", "00000", "00000"}};
  // The section name is lower case here, unlike in kTwoStages.
  std::string file = "[ringshift]\r\nmax_number=6\r\n";
  for (int stage = 0; stage < 6; ++stage) {
    file += "[puzzle_no." + std::to_string(stage + 1) + "]\r\n";
    for (int row = 0; row < 5; ++row)
      file += "data_no." + std::to_string(row + 1) + "=" + patterns[stage][row] + "\r\n";
    file += "clear_count=" + std::to_string(20 + stage) + "\r\n";
  }
  return file;
}

TEST_F(CheckerProgram, MeasuringOnSeveralThreadsWritesTheSameReport) {
  Write(Folder() / "six.ini", SixStages());
  // Both the text and the JSON forms are compared.
  for (const QStringList& format : {QStringList{}, QStringList{"--json"}}) {
    const CheckerRun one = Run(format + QStringList{"-j", "1", "six.ini"});
    const CheckerRun two = Run(format + QStringList{"-j", "2", "six.ini"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    // This guards against the two runs agreeing only because both wrote nothing.
    ASSERT_NE(one.out, "");
    EXPECT_EQ(two.exitCode, one.exitCode);
    // The report must match byte for byte, so its order cannot depend on which thread measured
    // which stage.
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(two.err, one.err);
  }
}

// On a terminal the count of stages measured is shown on standard error and cleared at the end;
// the report itself is unchanged. Without the atlas beside the program, so that every stage is
// measured.
TEST_F(CheckerProgram, ShowsItsProgressOnATerminal) {
  Write(Folder() / "six.ini", SixStages());
  QProcess terminal;
  terminal.setWorkingDirectory(QString::fromStdString(Folder().string()));
  // script gives the checker a pseudo-terminal: -q silences script's own messages, -e passes on
  // the checker's exit status, -c runs the command, and /dev/null takes the typescript. Standard
  // output goes to report.txt inside that shell, so only standard error reaches the terminal and
  // comes back as script's output.
  terminal.start("script",
                 {"-q", "-e", "-c", QString("'%1' -j 2 --no-atlas six.ini > report.txt").arg(RINGSHIFT_STAGE_CHECKER),
                  "/dev/null"});
  ASSERT_TRUE(terminal.waitForFinished(-1));
  EXPECT_EQ(terminal.exitCode(), 0);
  const std::string shown = terminal.readAllStandardOutput().toStdString();
  EXPECT_NE(shown.find("\rstages 1/6"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\rstages 6/6"), std::string::npos) << shown;
  // The progress is cleared by a carriage return, spaces as wide as "stages 6/6" (sizeof counts
  // the terminating null, hence the minus one), and another carriage return.
  EXPECT_TRUE(shown.ends_with("\r" + std::string(sizeof "stages 6/6" - 1, ' ') + "\r")) << shown;

  std::ifstream report(Folder() / "report.txt", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  // The report written under the terminal equals a plain run's standard output, so no progress
  // text lands in it.
  EXPECT_EQ(written, Run({"six.ini"}).out);
}

}  // namespace
