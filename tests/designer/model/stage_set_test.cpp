// The designer's stage set: edits and their undo, and what it derives from the stages.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "model/holder_name.h"
#include "model/stage_set.h"
#include "model_files.h"
#include "search/push_search.h"
#include "win32/profile.h"

namespace designer {
namespace {

// Stages 1 to 5 with one piece each, in cells 1 to 5 of row 1, so that a goal names its stage.
const std::string kFiveStages = [] {
  std::string text = "[ringshift]\r\nmax_number=5\r\n";
  for (int stage = 1; stage <= 5; ++stage) {
    std::string row(5, '0');
    row[static_cast<std::size_t>(stage - 1)] = '1';
    text += "[puzzle_no." + std::to_string(stage) + "]\r\ndata_no.1=" + row +
            "\r\ndata_no.2=00000\r\ndata_no.3=00000\r\ndata_no.4=00000\r\ndata_no.5=00000\r\nclear_count=" +
            std::to_string(10 + stage) + "\r\nname=N" + std::to_string(stage) + "\r\n";
  }
  return text;
}();

// The stages by the cell of row 1 that names them: "12345" as opened; 0 for an empty pattern, a
// letter past "5" for another pattern.
std::string Order(const StageSet& set) {
  std::string order;
  for (int i = 0; i < set.Count(); ++i) {
    const search::BoardBits goal = set.Goal(i);
    order.push_back(goal == 0                                ? '0'
                    : std::has_single_bit(goal) && goal < 32 ? static_cast<char>('1' + std::countr_zero(goal))
                                                             : 'x');
  }
  return order;
}

StageSet FiveStages(const ModelFiles& files) {
  files.Write("five.ini", kFiveStages);
  OpenResult opened = StageSet::Open(files.Path("five.ini"));
  EXPECT_TRUE(opened.set) << opened.error;
  return std::move(*opened.set);
}

TEST(StageSetEdits, EachEditUndoesAndRedoes) {
  ModelFiles files;
  struct Case {
    const char* what;
    std::function<std::vector<int>(StageSet&)> edit;
    std::string after;
    std::vector<int> touched;
  };
  const Case cases[] = {
      {"toggle a cell", [](StageSet& s) { return s.ToggleCell(1, 1, 1); }, "1x345", {1}},
      {"toggle back",
       [](StageSet& s) {
         s.ToggleCell(1, 1, 1);
         return s.ToggleCell(1, 1, 1);
       },
       "12345",
       {1}},
      {"add after the second", [](StageSet& s) { return s.AddStage(2); }, "120345", {2}},
      {"add at the end", [](StageSet& s) { return s.AddStage(99); }, "123450", {5}},
      {"add a pattern first", [](StageSet& s) { return s.AddStage(0, std::nullopt, 0b111); }, "x12345", {0}},
      {"duplicate two",
       [](StageSet& s) {
         return s.Duplicate({3, 0});
       },
       "1123445",
       {1, 5}},
      {"delete two",
       [](StageSet& s) {
         return s.Delete({4, 1});
       },
       "134",
       {1}},
      {"move a selection down",
       [](StageSet& s) {
         return s.Move({0, 2}, 4);
       },
       "24135",
       {2, 3}},
      {"move a selection to the top",
       [](StageSet& s) {
         return s.Move({4, 3}, 0);
       },
       "45123",
       {0, 1}},
      {"move one to the end", [](StageSet& s) { return s.Move({1}, 5); }, "13452", {4}},
      {"move scattered stages up one place each",
       [](StageSet& s) {
         return s.MoveOnePlace({3, 1}, StageSet::Direction::kUp);
       },
       "21435",
       {0, 2}},
      {"move a block up as a block",
       [](StageSet& s) {
         return s.MoveOnePlace({1, 2}, StageSet::Direction::kUp);
       },
       "23145",
       {0, 1}},
      {"move up with the first stage staying",
       [](StageSet& s) {
         return s.MoveOnePlace({0, 2}, StageSet::Direction::kUp);
       },
       "13245",
       {0, 1}},
      {"move scattered stages down one place each",
       [](StageSet& s) {
         return s.MoveOnePlace({0, 3}, StageSet::Direction::kDown);
       },
       "21354",
       {1, 4}},
      {"sort a selection",
       [](StageSet& s) {
         s.ToggleCell(0, 2, 2);  // stage 1 gets a second piece: harder
         s.ToggleCell(0, 2, 3);
         MeasureLacking(s);
         return s.SortByDifficulty({0, 1, 2});
       },
       "23x45",
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    StageSet set = FiveStages(files);
    const std::uint64_t revision = set.Revision();
    const std::string before = Order(set);
    EXPECT_FALSE(set.Modified());
    EXPECT_EQ(c.edit(set), c.touched) << c.what;
    EXPECT_EQ(Order(set), c.after) << c.what;
    EXPECT_GT(set.Revision(), revision) << c.what;
    EXPECT_EQ(set.Modified(), c.after != before || set.CanUndo()) << c.what;
    const std::string edited = Order(set);
    while (set.CanUndo()) set.Undo();
    EXPECT_EQ(Order(set), before) << c.what;
    EXPECT_FALSE(set.Modified()) << c.what;
    while (set.CanRedo()) set.Redo();
    EXPECT_EQ(Order(set), edited) << c.what;
  }
}

TEST(StageSetEdits, WhatCannotApplyChangesNothing) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  EXPECT_TRUE(set.Delete({0, 1, 2, 3, 4}).empty());  // a set keeps a stage
  EXPECT_TRUE(set.ToggleCell(5, 1, 1).empty());
  EXPECT_TRUE(set.ToggleCell(0, 6, 1).empty());
  EXPECT_TRUE(set.Duplicate({-1, 9}).empty());
  EXPECT_EQ(set.Move({1, 2}, 1), (std::vector<int>{1, 2}));  // already there
  EXPECT_EQ(set.MoveOnePlace({0, 1}, StageSet::Direction::kUp), (std::vector<int>{0, 1}));
  EXPECT_EQ(set.MoveOnePlace({4}, StageSet::Direction::kDown), (std::vector<int>{4}));
  EXPECT_TRUE(set.SetStartingRecords({0}, "two\nlines").empty());
  EXPECT_EQ(Order(set), "12345");
  EXPECT_FALSE(set.CanUndo());
  EXPECT_FALSE(set.Modified());
}

TEST(StageSetEdits, AnEditAfterUndoDropsTheRedoAndTheSavedStateStaysModified) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  set.ToggleCell(0, 3, 3);
  MeasureLacking(set);
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  EXPECT_FALSE(set.Modified());
  set.Undo();
  EXPECT_TRUE(set.Modified());
  set.Move({4}, 0);
  EXPECT_FALSE(set.CanRedo());
  set.Undo();
  EXPECT_TRUE(set.Modified());  // the saved stages cannot come back
}

// A sort reads figures: it is refused while a selected stage lacks them, and says what they are.
TEST(StageSetSort, IsRefusedUntilEverySelectedStageIsMeasured) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  set.ToggleCell(3, 5, 5);  // stage 4: two pieces far apart
  const FiguresRequest fourth{set.Goal(3), set.Dealt(3)};
  set.AcceptFigures(fourth, search::MeasureDifficulty(fourth.goal, fourth.from));
  set.ToggleCell(1, 5, 5);  // stage 2 likewise, but not measured
  const std::uint64_t revision = set.Revision();
  const std::vector<FiguresRequest> lacking = set.LackingFigures({3, 1, 0, 2, 1});
  ASSERT_EQ(lacking.size(), 3u);  // stages 1, 2 and 3 in stage order, stage 2 once
  EXPECT_EQ(lacking[1].goal, set.Goal(1));
  EXPECT_EQ(lacking[1].from, set.Dealt(1));
  EXPECT_TRUE(set.SortByDifficulty({0, 1, 2, 3}).empty());
  EXPECT_EQ(Order(set), "1x3x5");
  EXPECT_EQ(set.Revision(), revision);
  MeasureLacking(set);
  EXPECT_TRUE(set.LackingFigures({0, 1, 2, 3}).empty());
  EXPECT_EQ(set.SortByDifficulty({0, 1, 2, 3}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Order(set), "13xx5");
}

TEST(StageSetRecords, StartingRecordsFollowTheWorstCaseWithTheHoldersName) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  EXPECT_EQ(set.SetStartingRecords({1, 2}, "霧の番人と長い長い"), (std::vector<int>{1, 2}));
  const ShownRecord unmeasured = set.Record(1);
  EXPECT_FALSE(unmeasured.best);
  EXPECT_EQ(unmeasured.name, "霧の番人と長い長い");  // as the game reads it back: 18 bytes
  MeasureLacking(set);
  EXPECT_EQ(set.Record(1).best, set.FiguresOf(1)->worst + 1);
  EXPECT_EQ(set.Record(0).best, 11);  // the others keep theirs
  EXPECT_EQ(set.RecordBeatable(1), true);
  // A name the game would cut or could not store is refused, not cut.
  EXPECT_TRUE(set.SetStartingRecords({0}, "霧の番人と長い長い名").empty());
  EXPECT_TRUE(set.SetStartingRecords({0}, "smile \xF0\x9F\x98\x80").empty());
  EXPECT_EQ(set.Record(0).name, "N1");
}

// The record's moves and holder the user types are edits like any other, checked as the game holds
// them; a redrawn pattern's record follows its worst case again.
TEST(StageSetRecords, TheUsersRecordAndHolderAreEditsThatUndo) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  EXPECT_EQ(set.SetRecord(1, 7), std::vector<int>{1});
  EXPECT_EQ(set.SetHolder(1, "霧の番人"), std::vector<int>{1});
  EXPECT_EQ(set.Record(1).best, 7);
  EXPECT_EQ(set.Record(1).name, "霧の番人");
  EXPECT_FALSE(set.Record(1).followsWorst);
  const std::uint64_t revision = set.Revision();
  for (const int moves : {0, -3, StageSet::kMostMoves + 1, 7}) EXPECT_TRUE(set.SetRecord(1, moves).empty()) << moves;
  for (const char* name : {"two\nlines", "霧の番人と長い長い名", "smile \xF0\x9F\x98\x80", "霧の番人"})
    EXPECT_TRUE(set.SetHolder(1, name).empty()) << name;
  EXPECT_TRUE(set.SetRecord(5, 3).empty());
  EXPECT_EQ(set.Revision(), revision);
  EXPECT_TRUE(set.Text()->find("[puzzle_no.2]\r\ndata_no.1=01000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\n"
                               "data_no.4=00000\r\ndata_no.5=00000\r\nclear_count=7\r\nname=" +
                               *profile::EncodeText("霧の番人") + "\r\n[puzzle_no.3]") != std::string::npos)
      << *set.Text();
  set.Undo();
  EXPECT_EQ(set.Record(1).name, "N2");
  set.Undo();
  EXPECT_EQ(set.Record(1).best, 12);
  set.Redo();
  set.Redo();
  set.ToggleCell(1, 5, 5);
  EXPECT_TRUE(set.Record(1).followsWorst);
  EXPECT_EQ(set.Record(1).name, "霧の番人");
  set.SetStartingRecords({1}, "Z");
  EXPECT_EQ(set.Record(1).name, "Z");
}

// The game tests a stage from a file that holds it alone: the same pattern, title and record, dealt
// as a fresh start deals a first stage.
TEST(StageSetPlay, AStagePlayedAloneIsDealtAsAFirstStage) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  EXPECT_EQ(set.DealtAsFirst(0), set.Dealt(0));
  set.ToggleCell(3, 3, 3);  // stage 4's record now follows a worst case not measured
  set.SetTitle(3, "fourth");
  const struct {
    int stage;
    std::optional<std::int16_t> best;
  } kCases[] = {{1, 12}, {3, StageSet::kMostMoves}};
  for (const auto& c : kCases) {
    files.Write("play.ini", set.PlayText(c.stage));
    OpenResult played = StageSet::Open(files.Path("play.ini"));
    ASSERT_TRUE(played.set) << played.error;
    ASSERT_EQ(played.set->Count(), 1);
    EXPECT_EQ(played.set->Goal(0), set.Goal(c.stage));
    EXPECT_EQ(played.set->Dealt(0), set.DealtAsFirst(c.stage));
    EXPECT_EQ(played.set->Title(0), set.Title(c.stage));
    EXPECT_EQ(played.set->Record(0).best, c.best);
    EXPECT_EQ(played.set->Record(0).name, set.Record(c.stage).name);
  }
}

// Names as the game's name box takes them and the game reads them back from the file.
TEST(HolderNames, AreThoseTheGameHoldsAsTheyAre) {
  const std::pair<const char*, NameFault> cases[] = {
      {"Designer", NameFault::kNone},
      {"", NameFault::kNone},
      {"0123456789abcdef", NameFault::kNone},  // the name box's 16 characters
      {"0123456789abcdefg", NameFault::kTooLong},
      {"霧の番人と長い長い", NameFault::kNone},  // 18 bytes, as the game reads back
      {"霧の番人と長い長い名", NameFault::kTooLong},
      {"ﾊﾝｶｸﾉﾅﾏｴ", NameFault::kNone},
      {"two\nlines", NameFault::kLineBreak},
      {"smile \xF0\x9F\x98\x80", NameFault::kNotInCodePage},
      {"caf\xC3\xA9", NameFault::kNotInCodePage},
  };
  for (const auto& [name, fault] : cases) EXPECT_EQ(HolderNameFault(name), fault) << name;
  EXPECT_NE(NameFaultMessage(NameFault::kTooLong, {1, 4}).find("ステージ2・5"), std::string::npos);
}

// A new stage starts with the starting record held by the set's usual holder, or the name given.
TEST(StageSetRecords, ANewStageIsHeldByTheUsualHolder) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  set.SetStartingRecords({0, 1, 2}, "Keeper");
  set.AddStage(5);
  EXPECT_EQ(set.Record(5).name, "Keeper");
  EXPECT_TRUE(set.Record(5).followsWorst);
  set.AddStage(0, "Designer");
  EXPECT_EQ(set.Record(0).name, "Designer");
  EXPECT_TRUE(set.AddStage(0, "two\nlines").empty());
  MeasureLacking(set);
  ASSERT_TRUE(set.Save(SaveMode::kIfUnchangedOnDisk).saved);
  EXPECT_NE(files.Read("five.ini")
                .find("[puzzle_no.7]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00000\r\n"
                      "data_no.4=00000\r\ndata_no.5=00000\r\nclear_count=1\r\nname=Keeper\r\n"),
            std::string::npos)
      << files.Read("five.ini");
}

// Results come back late; a stage shows only those for its pattern and dealt scramble now.
TEST(StageSetFigures, AResultForAnOlderPatternIsNotShown) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  const FiguresRequest old{set.Goal(0), set.Dealt(0)};
  for (const FiguresRequest& m : set.Unmeasured())
    if (m.goal != old.goal) set.AcceptFigures(m, search::MeasureDifficulty(m.goal, m.from));
  set.ToggleCell(0, 3, 3);
  EXPECT_EQ(set.AcceptFigures(old, search::MeasureDifficulty(old.goal, old.from)), std::vector<int>{});
  EXPECT_EQ(set.FiguresOf(0), nullptr);
  EXPECT_FALSE(set.DealtShortest(0));
  EXPECT_EQ(set.Unmeasured().at(0).goal, set.Goal(0));
  set.Undo();  // the old pattern is back, and so are its figures
  EXPECT_NE(set.FiguresOf(0), nullptr);
  EXPECT_TRUE(set.DealtShortest(0));
  EXPECT_TRUE(set.Unmeasured().empty());
}

// The dealt scrambles are those of a fresh start over the stages as they now stand, whatever
// edits came before: the same as a fresh open of the saved set.
TEST(StageSetDeals, FollowEveryEditAsAFreshStartWouldDealThem) {
  ModelFiles files;
  StageSet set = FiveStages(files);
  for (int i = 0; i < set.Count(); ++i) set.Dealt(i);
  set.ToggleCell(2, 4, 4);
  set.Move({0}, 4);
  set.AddStage(1);
  set.Duplicate({3});
  MeasureLacking(set);
  ASSERT_TRUE(set.SaveAs(files.Path("saved.ini")).saved);
  const OpenResult reopened = StageSet::Open(files.Path("saved.ini"));
  ASSERT_TRUE(reopened.set);
  ASSERT_EQ(reopened.set->Count(), set.Count());
  for (int i = 0; i < set.Count(); ++i) EXPECT_EQ(set.Dealt(i), reopened.set->Dealt(i)) << i;
}

}  // namespace
}  // namespace designer
