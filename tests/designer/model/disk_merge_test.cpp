// Taking in what changed on disk: the three-way merge of the file as read, the designer's edits and
// the file as it is now, on small versions and on real files written as the game writes a record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/disk_merge.h"
#include "model/stage_set.h"
#include "model_files.h"
#include "settings/settings_file.h"
#include "temp_config.h"

namespace designer {
namespace {

// A version whose stage n is the one line "c" for the n-th character c of stages.
FileVersion Version(const std::string& stages, const std::string& frame = "frame") {
  FileVersion version;
  for (const char c : stages) version.stages.push_back({{std::string(1, c)}, {}, {}, {}});
  version.frame = frame;
  return version;
}

// The merged stages as characters, each from the side that stands there.
std::string Result(const Merged& merged, const FileVersion& mine, const FileVersion& theirs) {
  std::string stages;
  for (std::size_t i = 0; i < merged.stages.size(); ++i)
    stages += (merged.stages[i] == Side::kMine ? mine : theirs).stages[i].lines.front();
  return stages;
}

std::string Parts(const MergePlan& plan) {
  std::string parts;
  for (const Clash& clash : plan.clashes) parts += (parts.empty() ? "" : " ") + PartInWords(clash);
  return parts;
}

TEST(DiskMerge, TakesWhatOneSideChangedAndAsksOnlyWhereBothChangedDifferently) {
  struct Case {
    const char* what;
    std::string base, mine, theirs;
    std::string clashes;               // the parts asked about
    std::string keepMine, takeTheirs;  // the merged stages, every clash decided one way
  };
  const Case cases[] = {
      {"record changed on disk only", "abc", "abc", "aXc", "", "aXc", "aXc"},
      {"edited by the designer only", "abc", "aYc", "abc", "", "aYc", "aYc"},
      {"each changed another stage", "abc", "Ybc", "abX", "", "YbX", "YbX"},
      {"both made the same change", "abc", "aZc", "aZc", "", "aZc", "aZc"},
      {"both changed one stage differently", "abc", "aYc", "aXc", "ステージ2", "aYc", "aXc"},
      {"two clashes", "abcd", "YbYd", "XbXd", "ステージ1 ステージ3", "YbYd", "XbXd"},
      {"stages added on disk, another edited", "abc", "Ybc", "abcde", "", "Ybcde", "Ybcde"},
      {"a stage removed on disk that the designer left", "abc", "Ybc", "ab", "", "Yb", "Yb"},
      {"a stage removed on disk that the designer edited", "abc", "abY", "ab", "ステージ数", "abY", "ab"},
      {"a stage added by the designer, one changed on disk", "abc", "abcN", "aXc", "", "aXcN", "aXcN"},
      {"a stage the designer removed was changed on disk", "abc", "ab", "abX", "ステージ数", "ab", "abX"},
      {"the designer removed a stage, one added on disk", "abc", "ab", "abcd", "ステージ数", "ab", "abcd"},
      {"both added a stage, differently", "abc", "abcN", "abcD", "ステージ4", "abcN", "abcD"},
      {"the designer's deletion moved a stage changed on disk", "abc", "bc", "aXc", "ステージ2", "bc", "bX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileVersion mine = Version(c.mine);
    const FileVersion theirs = Version(c.theirs);
    const MergePlan plan = PlanMerge(Version(c.base), mine, theirs);
    EXPECT_EQ(Parts(plan), c.clashes);
    EXPECT_EQ(Result(Decide(plan, std::vector(plan.clashes.size(), Side::kMine)), mine, theirs), c.keepMine);
    EXPECT_EQ(Result(Decide(plan, std::vector(plan.clashes.size(), Side::kTheirs)), mine, theirs), c.takeTheirs);
  }
}

TEST(DiskMerge, TheLinesAroundTheStagesMergeAsOnePart) {
  struct Case {
    const char* base;
    const char* mine;
    const char* theirs;
    bool clash;
    Side stands;  // with every clash kept as mine
  };
  const Case cases[] = {
      {"f", "f", "g", false, Side::kTheirs},
      {"f", "m", "f", false, Side::kMine},
      {"f", "m", "m", false, Side::kMine},
      {"f", "m", "g", true, Side::kMine},
  };
  for (const Case& c : cases) {
    const MergePlan plan = PlanMerge(Version("ab", c.base), Version("ab", c.mine), Version("ab", c.theirs));
    EXPECT_EQ(Parts(plan), c.clash ? "ステージ以外の行" : "") << c.mine << c.theirs;
    EXPECT_EQ(Decide(plan, std::vector(plan.clashes.size(), Side::kMine)).frame, c.stands) << c.mine << c.theirs;
  }
}

// One stage in cell column `column` of row 1, with a record and its holder.
std::string StageText(int number, int column, int record, const std::string& holder) {
  std::string row(5, '0');
  row[static_cast<std::size_t>(column - 1)] = '1';
  return "; stage " + std::to_string(number) + "\r\n[puzzle_no." + std::to_string(number) + "]\r\ndata_no.1=" + row +
         "\r\ndata_no.2=00000\r\ndata_no.3=00000\r\ndata_no.4=00000\r\ndata_no.5=00000\r\nclear_count=" +
         std::to_string(record) + "\r\nname=" + holder + "\r\n";
}

const std::string kThreeStages = "; the player's stages\r\n[ringshift]\r\nmax_number=3\r\n" + StageText(1, 1, 11, "A") +
                                 StageText(2, 2, 12, "B") + StageText(3, 3, 13, "C") + "[other]\r\nkept=1\r\n";

// The player's own file, which the designer opens by default and the game stores records in.
class PlayersFileMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.WriteSettings(kThreeStages);
    OpenResult opened = StageSet::Open(GameStageFile());
    ASSERT_TRUE(opened.set) << opened.error;
    set_.emplace(std::move(*opened.set));
  }
  // Stores a record as the game does when a stage is cleared.
  static void GameStores(int stage, int moves, const char* name) {
    ASSERT_EQ(settings::WriteStageRecord(static_cast<std::int16_t>(stage), static_cast<std::int16_t>(moves), name),
              ERROR_SUCCESS);
  }
  std::string Saved() const { return config_.ReadSettings(); }

  TempConfig config_;
  std::optional<StageSet> set_;
};

TEST_F(PlayersFileMerge, ARecordStoredByTheGameIsTakenInBesideTheDesignersEdit) {
  set_->ToggleCell(1, 5, 5);  // stage 2
  MeasureLacking(*set_);
  GameStores(3, 7, "Player");
  ASSERT_TRUE(set_->ChangedOnDisk());
  const std::string onDisk = Saved();
  EXPECT_TRUE(set_->Save(SaveMode::kIfUnchangedOnDisk).changedOnDisk);

  const DiskMerge merge = set_->MergeWithDisk();
  ASSERT_TRUE(merge.error.empty()) << merge.error;
  EXPECT_TRUE(merge.plan.clashes.empty());
  EXPECT_EQ(set_->TakeIn(merge, {}), std::vector<int>{2});
  EXPECT_EQ(set_->Record(2).best, 7);
  EXPECT_EQ(set_->Record(2).name, "Player");
  EXPECT_TRUE(set_->Modified());
  EXPECT_FALSE(set_->ChangedOnDisk()) << "the file as read is now the one on disk";
  ASSERT_TRUE(set_->Save(SaveMode::kIfUnchangedOnDisk).saved);
  EXPECT_FALSE(set_->Modified());

  // Both: the game's record and name, the designer's stage 2; stage 1 and everything around the
  // stages byte for byte as on disk.
  const std::string saved = Saved();
  EXPECT_NE(saved.find("[puzzle_no.3]\r\ndata_no.1=00100\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("clear_count=7\r\nname=Player\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[puzzle_no.2]\r\ndata_no.1=01000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\ndata_no.4=00000\r\n"
                       "data_no.5=00001\r\n"),
            std::string::npos)
      << saved;
  const std::string untouched = "; the player's stages\r\n[ringshift]\r\nmax_number=3\r\n" + StageText(1, 1, 11, "A");
  EXPECT_EQ(saved.substr(0, untouched.size()), untouched);
  EXPECT_TRUE(saved.ends_with("[other]\r\nkept=1\r\n")) << saved;
  EXPECT_NE(saved, onDisk);

  // The taken-in change is one step back: the record as read, and the set differs from the file.
  set_->Undo();
  EXPECT_EQ(set_->Record(2).best, 13);
  EXPECT_EQ(set_->Goal(1), CellBit(1, 2) | CellBit(5, 5)) << "the designer's edit stays";
  EXPECT_TRUE(set_->Modified());
}

TEST_F(PlayersFileMerge, AClashIsDecidedAsTheUserSays) {
  set_->SetStartingRecords({0}, "Designer");
  MeasureLacking(*set_);
  // First the disk's record is taken, then, undone and beaten again on disk, the designer's kept.
  for (const auto& [side, moves] : {std::pair(Side::kTheirs, 5), std::pair(Side::kMine, 4)}) {
    GameStores(1, moves, "Player");
    const DiskMerge merge = set_->MergeWithDisk();
    ASSERT_EQ(merge.plan.clashes.size(), 1u);
    const Clash& clash = merge.plan.clashes.front();
    EXPECT_EQ(PartInWords(clash), "ステージ1");
    EXPECT_NE(clash.mine.find("Designer"), std::string::npos) << clash.mine;
    EXPECT_NE(clash.theirs.find("記録 " + std::to_string(moves) + "（Player）"), std::string::npos) << clash.theirs;
    set_->TakeIn(merge, {side});
    EXPECT_EQ(set_->Record(0).name, side == Side::kTheirs ? "Player" : "Designer");
    // Taking the disk's stage leaves the set as on disk; keeping the designer's does not.
    EXPECT_EQ(set_->Modified(), side == Side::kMine);
    if (side == Side::kTheirs) set_->Undo();
  }
  ASSERT_TRUE(set_->Save(SaveMode::kIfUnchangedOnDisk).saved);
  EXPECT_NE(Saved().find("name=Designer"), std::string::npos);
}

TEST_F(PlayersFileMerge, AFileThatCannotBeReadNowIsNotMerged) {
  MeasureLacking(*set_);
  config_.WriteSettings("[other]\r\nk=1\r\n");
  EXPECT_TRUE(set_->ChangedOnDisk());
  EXPECT_FALSE(set_->MergeWithDisk().error.empty());
}

}  // namespace
}  // namespace designer
