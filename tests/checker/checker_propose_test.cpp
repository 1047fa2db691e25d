// The stage checker proposing stages from the shipped atlas: sections the game reads as stages of
// the figures asked for, none of a class the file has, what fits at a stage's place, the same few
// for the same seed, and the usage it refuses.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <set>
#include <string>

#include "checker_run.h"
#include "gameplay/stage_loading.h"
#include "search/atlas.h"
#include "search/stage_classes.h"
#include "settings/settings_file.h"
#include "temp_folder.h"
#include "three_stages.h"
#include "win32/profile.h"

namespace {

namespace fs = std::filesystem;

const fs::path kChecker = RINGSHIFT_STAGE_CHECKER;

const search::Atlas& Shipped() {
  static const search::Atlas atlas = search::Atlas::Load(kChecker.parent_path() / "ringshift.atlas");
  return atlas;
}

struct Stage {
  search::BoardBits goal = 0;
  settings::StageRecord record;
  search::Difficulty figures;
};

class CheckerPropose : public ::testing::Test {
 protected:
  CheckerPropose() { std::ofstream(folder_.Path() / "stages.ini", std::ios::binary) << kThreeStages; }
  CheckerRun Run(const QStringList& arguments) const { return RunChecker(arguments, folder_.Path(), folder_.Path()); }

  // What the game reads of the proposals appended to the stage file as its stages 4 on.
  std::vector<Stage> Pasted(const std::string& proposals) const {
    const std::size_t count = std::count(proposals.begin(), proposals.end(), '[');
    std::string file = kThreeStages + proposals;
    file.replace(file.find("max_number=3"), 12, "max_number=" + std::to_string(3 + count));
    const fs::path pasted = folder_.Path() / "pasted.ini";
    std::ofstream(pasted, std::ios::binary) << file;
    const settings::Source source(profile::Snapshot(pasted.c_str()));
    std::vector<Stage> stages;
    for (std::int16_t stage = 4; stage <= settings::ReadStageCount(source); ++stage) {
      Stage read;
      read.goal = search::BitsOf(game::PatternOf(
          stage, [&](std::int16_t s, int row) { return settings::ReadPatternRowFrom(source, s, row); }));
      read.record = settings::ReadStageRecord(stage, source);
      read.figures = Shipped().Find(read.goal).value();
      stages.push_back(read);
    }
    return stages;
  }

 private:
  TempFolder folder_;
};

TEST_F(CheckerPropose, WritesStagesTheGameReadsWithTheFiguresAskedFor) {
  const CheckerRun run = Run({"--propose", "--pieces", "10", "--worst", "14", "stages.ini"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // 13 classes of 10 pieces need 14 pushes; the file has the two full rows already.
  EXPECT_EQ(run.err, "ringshift-stages: 12 patterns match\n");
  const std::vector<Stage> stages = Pasted(run.out);
  ASSERT_EQ(stages.size(), 12U);
  std::set<search::BoardBits> classes;
  for (const Stage& stage : stages) {
    EXPECT_EQ(std::popcount(stage.goal), 10);
    EXPECT_EQ(stage.figures.worst, 14);
    EXPECT_EQ(stage.record.best, 15);        // the starting record
    EXPECT_EQ(stage.record.name, "Keeper");  // the file's usual holder
    classes.insert(search::ClassOf(stage.goal));
  }
  EXPECT_EQ(classes.size(), 12U);
  EXPECT_FALSE(classes.contains(search::ClassOf(0x3ff)));
  // Each section under a comment with its figures, in the order of the curve.
  EXPECT_TRUE(run.out.starts_with("; 10 pieces, worst 14, mean ")) << run.out;
  EXPECT_NE(run.out.find("[puzzle_no.4]\ndata_no.1="), std::string::npos);
  for (std::size_t i = 1; i < stages.size(); ++i) EXPECT_LE(stages[i - 1].figures.mean, stages[i].figures.mean);

  // Without a file, nothing is left out, and both sides of a class are proposed.
  const CheckerRun both = Run({"--propose", "--pieces", "10-15", "--worst", "14"});
  EXPECT_EQ(both.err, "ringshift-stages: 206 patterns match\n");
  EXPECT_NE(both.out.find("name=None\n"), std::string::npos);
}

TEST_F(CheckerPropose, FitsBetweenTheStagesBeforeAndAfterAStage) {
  const CheckerRun run = Run({"--propose", "--fits", "2", "--symmetry", "none", "--pieces", "5", "stages.ini"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Stage> stages = Pasted(run.out);
  ASSERT_FALSE(stages.empty());
  // Between two full rows (worst 14) and the L (worst 8), each end included.
  const search::Difficulty rows = Shipped().Find(0x3ff).value();
  const search::Difficulty corner = Shipped().Find(0b11 << 6 | 1 << 12).value();
  for (const Stage& stage : stages) {
    EXPECT_GE(stage.figures.worst, corner.worst);
    EXPECT_LE(stage.figures.worst, rows.worst);
    EXPECT_GE(stage.figures.mean, corner.mean);
    EXPECT_LE(stage.figures.mean, rows.mean);
  }
  // At the last place, from the stage before it on.
  for (const Stage& stage : Pasted(Run({"--propose", "--fits", "3", "--pieces", "4", "stages.ini"}).out))
    EXPECT_GE(stage.figures.worst, Shipped().Find(1).value().worst);
}

TEST_F(CheckerPropose, PicksTheSameFewForTheSameSeed) {
  const QStringList asked = {"--propose", "--pieces", "6", "--count", "3", "stages.ini"};
  const CheckerRun first = Run(asked + QStringList{"--seed", "5"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Pasted(first.out).size(), 3U);
  EXPECT_EQ(first.err, "ringshift-stages: 975 patterns match; 3 of them, picked by seed 5\n");
  EXPECT_EQ(Run(asked + QStringList{"--seed", "5"}).out, first.out);
  EXPECT_NE(Run(asked + QStringList{"--seed", "6"}).out, first.out);
}

TEST_F(CheckerPropose, SaysWhenNothingMatchesAndRefusesWhatItCannotDo) {
  const CheckerRun none = Run({"--propose", "--worst", "15-20"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "ringshift-stages: 0 patterns match\n");

  for (const QStringList& arguments : std::vector<QStringList>{
           {"--propose", "--fits", "2"},  // no file to fit in
           {"--propose", "--count", "2", "--seed"},
           {"--propose", "--seed", "2"},  // a seed without a count
           {"--propose", "--pieces", "0"},
           {"--propose", "--pieces", "25"},
           {"--propose", "--pieces", "12-10"},
           {"--propose", "--mean", "8-x"},
           {"--propose", "--mean", "nan"},
           {"--propose", "--mean", "1-inf"},
           {"--propose", "--symmetry", "sideways"},
           {"--propose", "--symmetry", "no-any"},
           {"--propose", "--json"},
           {"--propose", "--no-atlas"},
           {"--worst", "14", "stages.ini"},  // a filter without --propose
           {"--atlas", "a.atlas", "--pieces", "13"},
           {"--atlas", "a.atlas", "--pieces", "2-3"},
           {"--atlas", "a.atlas", "--propose"},
       }) {
    const CheckerRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.starts_with("usage: ")) << arguments.join(' ').toStdString();
  }
  const CheckerRun beyond = Run({"--propose", "--fits", "4", "stages.ini"});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_EQ(beyond.err, "ringshift-stages: stages.ini has 3 stages, no stage 4\n");
  const CheckerRun noAtlas = Run({"--propose", "--use-atlas", "missing.atlas"});
  EXPECT_EQ(noAtlas.exitCode, 2);
  EXPECT_EQ(noAtlas.err, "ringshift-stages: missing.atlas: no such file\n");
}

}  // namespace
