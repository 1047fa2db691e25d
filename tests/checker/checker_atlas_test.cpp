// The stage checker with an atlas: building one, and reading the stages' figures from it with the
// same report as when it measures them.
#include <gtest/gtest.h>

#include <QProcess>

#include <bit>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "checker_run.h"
#include "gameplay/stage_loading.h"
#include "search/atlas.h"
#include "search/atlas_build.h"
#include "search/stage_classes.h"
#include "settings/settings_file.h"
#include "temp_folder.h"
#include "win32/profile.h"

namespace {

namespace fs = std::filesystem;

// The checker program's path comes from the RINGSHIFT_STAGE_CHECKER macro; the tests run it, copy
// it, and read the ringshift.ini shipped beside it.
const fs::path kChecker = RINGSHIFT_STAGE_CHECKER;

// Reads the whole file in binary mode; used here to take the first 20 bytes of the built atlas as
// a cut-short copy.
std::string Bytes(const fs::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

// A stage file of the patterns given, five rows each.
std::string StageFile(const std::vector<std::array<const char*, 5>>& patterns) {
  // The file has a [ringshift] section with max_number, then one [puzzle_no.n] section per stage
  // with rows data_no.1 to data_no.5 and a clear_count, every line ending in CRLF; for two
  // patterns, max_number=2 and the clear counts are 10 and 11.
  std::string file = "[ringshift]\r\nmax_number=" + std::to_string(patterns.size()) + "\r\n";
  for (std::size_t stage = 0; stage < patterns.size(); ++stage) {
    file += "[puzzle_no." + std::to_string(stage + 1) + "]\r\n";
    for (std::size_t row = 0; row < 5; ++row)
      file += "data_no." + std::to_string(row + 1) + "=" + patterns[stage][row] + "\r\n";
    file += "clear_count=" + std::to_string(10 + stage) + "\r\n";
  }
  return file;
}

// One small atlas is built for the whole suite and shared through static members, while each test
// gets a fresh folder of its own, passed as both folders of RunChecker.
class CheckerAtlas : public ::testing::Test {
 protected:
  // The atlas of 1 to 3 pieces, built once by the program.
  static void SetUpTestSuite() {
    atlasFolder_ = std::make_unique<TempFolder>();
    // The build's result is kept in built_ rather than asserted here, so a failing build shows up
    // in the first test's checks.
    built_ =
        RunChecker({"--atlas", "small.atlas", "--pieces", "3", "-j", "2"}, atlasFolder_->Path(), atlasFolder_->Path());
  }
  static void TearDownTestSuite() { atlasFolder_.reset(); }
  static fs::path SmallAtlas() { return atlasFolder_->Path() / "small.atlas"; }

  void Write(const fs::path& path, const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  CheckerRun Run(const QStringList& arguments) const { return RunChecker(arguments, folder_.Path(), folder_.Path()); }
  fs::path Folder() const { return folder_.Path(); }

  static CheckerRun built_;

 private:
  // A static member, so the folder outlives each test's fixture object; SetUpTestSuite creates it
  // and TearDownTestSuite removes it.
  static std::unique_ptr<TempFolder> atlasFolder_;
  TempFolder folder_;
};

std::unique_ptr<TempFolder> CheckerAtlas::atlasFolder_;
CheckerRun CheckerAtlas::built_;

TEST_F(CheckerAtlas, BuildsTheAtlasOfTheClassesOfItsPieces) {
  ASSERT_EQ(built_.exitCode, 0) << built_.err;
  EXPECT_EQ(built_.out, "");
  EXPECT_TRUE(built_.err.ends_with("atlas: wrote small.atlas\n")) << built_.err;
  EXPECT_NE(built_.err.find(" classes, 100.0% of the work, done in "), std::string::npos) << built_.err;
  // A finished build leaves no side file behind, unlike the interrupted build below, which keeps
  // its work in one.
  EXPECT_FALSE(fs::exists(search::AtlasSideFile(SmallAtlas())));
  const search::Atlas atlas = search::Atlas::Load(SmallAtlas());
  EXPECT_EQ(atlas.MostPieces(), 3);
  EXPECT_EQ(atlas.ClassCount(), search::StageClasses(3).size());
}

TEST_F(CheckerAtlas, ReportsTheSameWithAndWithoutAnAtlas) {
  // Stages the atlas holds (1, 3, 22 and 24 pieces) and stages it does not (5 pieces, the empty
  // board), repeats among them.
  Write(Folder() / "mixed.ini", StageFile({{"00000", "01110", "00000", "00000", "00000"},
                                           {"11111", "10001", "11111", "11111", "11111"},
                                           {"10001", "00000", "00100", "00000", "10001"},
                                           {"00000", "00000", "00000", "00000", "00000"},
                                           {"11111", "11111", "11011", "11111", "11111"},
                                           {"00100", "00000", "00000", "00000", "00000"},
                                           {"00000", "00000", "00000", "01110", "00000"}}));
  const QString atlas = QString::fromStdString(SmallAtlas().string());
  // Each format runs once with --no-atlas as the reference, then with the atlas at one and at two
  // threads; the exit code, output and errors must match it exactly.
  for (const QStringList& format : {QStringList{}, QStringList{"--json"}}) {
    const CheckerRun measured = Run(format + QStringList{"--no-atlas", "mixed.ini"});
    ASSERT_EQ(measured.exitCode, 1) << measured.err;  // the empty board cannot be played
    ASSERT_NE(measured.out, "");
    for (const char* threads : {"1", "2"}) {
      const CheckerRun looked = Run(format + QStringList{"-j", threads, "--use-atlas", atlas, "mixed.ini"});
      EXPECT_EQ(looked.exitCode, measured.exitCode);
      EXPECT_EQ(looked.out, measured.out);
      EXPECT_EQ(looked.err, measured.err);
    }
  }
}

TEST_F(CheckerAtlas, FindsTheFiguresTheSearchMeasuresForTheShippedStagesItHolds) {
  const search::Atlas atlas = search::Atlas::Load(SmallAtlas());
  const settings::Source shipped(profile::Snapshot((kChecker.parent_path() / "ringshift.ini").c_str()));
  const auto readRow = [&shipped](std::int16_t stage, int row) {
    return settings::ReadPatternRowFrom(shipped, stage, row);
  };
  int held = 0;
  for (std::int16_t stage = 1; stage <= settings::ReadStageCount(shipped); ++stage) {
    const search::BoardBits pattern = search::BitsOf(game::PatternOf(stage, readRow));
    const int pieces = std::popcount(pattern);
    // A stage is compared only when it has at most 3 pieces or at least kCellCount - 3; any count
    // in between lies outside the 3-piece atlas and is skipped.
    if (pieces > 3 && pieces < search::kCellCount - 3) continue;
    ++held;
    const std::optional<search::Difficulty> found = atlas.Find(pattern);
    ASSERT_TRUE(found) << "stage " << stage;
    // The figures found must equal those the search measures, and the mean is compared exactly as
    // well.
    const search::Difficulty measured = search::MeasureDifficulty(pattern, pattern);
    EXPECT_EQ(found->layerSizes, measured.layerSizes) << "stage " << stage;
    EXPECT_EQ(found->worst, measured.worst) << "stage " << stage;
    EXPECT_EQ(found->mean, measured.mean) << "stage " << stage;
  }
  // Requiring at least 3 compared stages keeps the test from passing when every stage is skipped.
  EXPECT_GE(held, 3);
}

// An atlas of made-up figures shows where the report's figures come from.
TEST_F(CheckerAtlas, ReadsTheAtlasNamedOrElseTheOneBesideTheProgram) {
  const std::vector<search::ClassFigures> madeUp = {{1, {1, 24}}};
  Write(Folder() / "made-up.atlas", search::AtlasBytes(1, madeUp));
  Write(Folder() / "one.ini", StageFile({{"00000", "00000", "00100", "00000", "00000"}}));
  const std::string madeUpWorst = "difficulty: worst 1 pushes, mean 0.96\n";
  // The made-up figures give a worst and mean that the measured run below does not print, so
  // finding this line shows that the named atlas was read.
  EXPECT_NE(Run({"--use-atlas", "made-up.atlas", "one.ini"}).out.find(madeUpWorst), std::string::npos);
  const CheckerRun measured = Run({"--no-atlas", "one.ini"});
  EXPECT_EQ(measured.out.find(madeUpWorst), std::string::npos);

  // The program, copied with its library, and the atlas beside it.
  const TempFolder program;
  // The program and its library go into a fresh folder, so an atlas can be put beside the program
  // without touching the build folder.
  for (const fs::path& file : {kChecker, kChecker.parent_path() / "libplatform.so"})
    fs::copy_file(file, program.Path() / file.filename());
  // Runs the copy with the test's folder as its working folder and waits without a time limit.
  const auto runCopy = [&](const QStringList& more) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(Folder().string()));
    process.start(QString::fromStdString((program.Path() / kChecker.filename()).string()),
                  more + QStringList{"one.ini"});
    process.waitForFinished(-1);
    return CheckerRun{process.exitCode(), process.readAllStandardOutput().toStdString(),
                      process.readAllStandardError().toStdString()};
  };
  // With no atlas beside the copy, its report equals the measured one.
  EXPECT_EQ(runCopy({}).out, measured.out);
  // An atlas named ringshift.atlas beside the program is used with no option, and --no-atlas turns
  // it off again.
  fs::copy_file(Folder() / "made-up.atlas", program.Path() / "ringshift.atlas");
  EXPECT_NE(runCopy({}).out.find(madeUpWorst), std::string::npos);
  EXPECT_EQ(runCopy({"--no-atlas"}).out, measured.out);
  // One that cannot be read is passed over with a warning.
  fs::resize_file(program.Path() / "ringshift.atlas", 12);
  const CheckerRun damaged = runCopy({});
  // Unlike an atlas named with --use-atlas, which ends the run with 2, a damaged atlas beside the
  // program still lets the run measure and end with 0.
  EXPECT_EQ(damaged.exitCode, 0);
  EXPECT_EQ(damaged.out, measured.out);
  EXPECT_NE(damaged.err.find("ringshift-stages: warning: "), std::string::npos) << damaged.err;
  EXPECT_NE(damaged.err.find("ringshift.atlas: cut short"), std::string::npos) << damaged.err;
}

TEST_F(CheckerAtlas, AnAtlasThatCannotBeReadAndBadUsageExitWithTwo) {
  Write(Folder() / "one.ini", StageFile({{"00000", "00000", "00100", "00000", "00000"}}));
  Write(Folder() / "cut.atlas", Bytes(SmallAtlas()).substr(0, 20));
  Write(Folder() / "stages.atlas", StageFile({{"00000", "00000", "00100", "00000", "00000"}}));
  // The bad runs are: a cut atlas, a stage file under an atlas name, a missing atlas, --use-atlas
  // with --no-atlas, --pieces without --atlas, --atlas with a stage file or with --json, piece
  // counts of 13 and 0, and --atlas with no name.
  const QStringList bad[] = {{"--use-atlas", "cut.atlas", "one.ini"},
                             {"--use-atlas", "stages.atlas", "one.ini"},
                             {"--use-atlas", "missing.atlas", "one.ini"},
                             {"--use-atlas", "cut.atlas", "--no-atlas", "one.ini"},
                             {"--pieces", "3", "one.ini"},
                             {"--atlas", "new.atlas", "one.ini"},
                             {"--atlas", "new.atlas", "--json"},
                             {"--atlas", "new.atlas", "--pieces", "13"},
                             {"--atlas", "new.atlas", "--pieces", "0"},
                             {"--atlas"}};
  for (const QStringList& arguments : bad) {
    const CheckerRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_NE(run.err, "") << arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "") << arguments.join(' ').toStdString();
  }
  // The errors are a single line each, so each reason can be told apart from the others.
  EXPECT_EQ(Run({"--use-atlas", "cut.atlas", "one.ini"}).err, "ringshift-stages: cut.atlas: cut short\n");
  EXPECT_EQ(Run({"--use-atlas", "stages.atlas", "one.ini"}).err, "ringshift-stages: stages.atlas: not an atlas\n");
  // None of the bad --atlas runs may leave a new atlas behind.
  EXPECT_FALSE(fs::exists(Folder() / "new.atlas"));
}

TEST_F(CheckerAtlas, AnInterruptedBuildGoesOnWhenRunAgain) {
  // The side file holds what the build has measured so far; the message below names it
  // five.atlas.partial.
  const fs::path side = search::AtlasSideFile(Folder() / "five.atlas");
  QProcess build;
  build.setWorkingDirectory(QString::fromStdString(Folder().string()));
  build.start(QString::fromStdString(kChecker.string()), {"--atlas", "five.atlas", "--pieces", "5", "-j", "1"});
  ASSERT_TRUE(build.waitForStarted());
  // A few classes measured, then a termination request.
  std::error_code error;
  // Polls in waits of 10 ms until the side file holds at least 40 bytes; if the build ends first,
  // the test fails.
  while (!fs::exists(side, error) || fs::file_size(side, error) < 40) {
    ASSERT_FALSE(build.waitForFinished(10)) << "the build ended before it was interrupted";
  }
  // On this system QProcess sends SIGTERM; a normal exit with code 1 shows that the program
  // handled the signal and ended itself.
  build.terminate();
  ASSERT_TRUE(build.waitForFinished(-1));
  EXPECT_EQ(build.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(build.exitCode(), 1);
  EXPECT_NE(build.readAllStandardError().toStdString().find("atlas: interrupted; what was measured is kept in "
                                                            "five.atlas.partial"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(Folder() / "five.atlas"));

  // The second build, now with two threads, must go on from the side file, remove that file when
  // done and hold every class.
  const CheckerRun rest = Run({"--atlas", "five.atlas", "--pieces", "5", "-j", "2"});
  ASSERT_EQ(rest.exitCode, 0) << rest.err;
  EXPECT_TRUE(rest.err.starts_with("atlas: going on from ")) << rest.err;
  EXPECT_FALSE(fs::exists(side));
  const search::Atlas atlas = search::Atlas::Load(Folder() / "five.atlas");
  EXPECT_EQ(atlas.ClassCount(), search::StageClasses(5).size());
  // Samples every 23rd class, remeasuring it and comparing the layer sizes.
  for (std::size_t i = 0; i < atlas.ClassCount(); i += 23)
    EXPECT_EQ(atlas.Class(i).layerSizes, search::MeasureDifficulty(atlas.Class(i).pattern, 0).layerSizes);
}

}  // namespace
