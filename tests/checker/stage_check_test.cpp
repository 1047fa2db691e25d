/*
 * Tests the checker's library directly, without starting the program. A Stages value plays the
 * part of a stage file: its Source() hands CheckStages a stage count and three callbacks, which
 * find a stored row, read a row for dealing, and read a stored record. The tests check how single
 * rows are classified and that each report carries the board a fresh game deals. They also cover
 * which findings keep a stage from being played, when a record can be beaten, how repeated puzzles
 * are named, and what WriteErrors, WriteText and WriteJson make of the reports.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <sstream>

#include "checker/stage_check.h"
#include "checker/stage_report_output.h"
#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "search/board_bits.h"

namespace checker {
namespace {

// A stage file in memory: rows by (stage, row), records by stage.
struct Stages {
  // Stages run from 1 to count; CheckStages asked for a stage outside that range returns nothing.
  std::int16_t count = 1;
  // Keyed by stage and row, both counted from 1.
  std::map<std::pair<int, int>, std::string> rows;
  std::map<int, StoredRecord> records;

  // Rows are numbered from 1 in the order given. Keys beyond the list are left in place, so a
  // shorter pattern keeps the earlier rows unless they are erased, as the bad-rows test does.
  void Pattern(int stage, std::initializer_list<const char*> stored) {
    int row = 0;
    for (const char* text : stored) rows[{stage, ++row}] = text;
  }
  // The callbacks capture this, so they see later changes to the maps and must not outlive the
  // Stages they came from.
  StageSource Source() const {
    StageSource source;
    source.stageCount = count;
    // An absent row is nullopt here, which RowProblems reports as missing.
    source.findRow = [this](std::int16_t stage, int row) -> std::optional<std::string> {
      const auto it = rows.find({stage, row});
      if (it == rows.end()) return std::nullopt;
      return it->second;
    };
    // Dealing reads an absent row as five empty cells, so a stage whose rows are all missing or
    // zero has no pieces.
    source.readRow = [this](std::int16_t stage, int row) {
      const auto it = rows.find({stage, row});
      return it == rows.end() ? std::string("00000") : it->second;
    };
    // A stage with no record reads as 1 move held by None.
    source.readRecord = [this](std::int16_t stage) {
      const auto it = records.find(stage);
      return it == records.end() ? StoredRecord{1, "None"} : it->second;
    };
    return source;
  }
};

// Stage 1 has three pieces in a line, stage 2 has five (the four corners and the centre) and stage
// 3 has four; all three share a record of 30.
Stages ThreeStages() {
  Stages stages;
  stages.count = 3;
  stages.Pattern(1, {"00000", "00000", "01110", "00000", "00000"});
  stages.Pattern(2, {"10001", "00000", "00100", "00000", "10001"});
  stages.Pattern(3, {"01000", "01100", "00100", "00000", "00000"});
  for (int stage = 1; stage <= 3; ++stage) stages.records[stage] = {30, "霧の番人"};
  return stages;
}

TEST(RowProblems, NameWhatTheRowLacksOrHasBeyondItsFiveCells) {
  using enum RowProblem;
  // stored is nullopt for a row absent from the file; problems lists the expected findings in the
  // order RowProblems gives them.
  struct Case {
    std::optional<std::string> stored;
    std::vector<RowProblem> problems;
  };
  // Characters, not bytes: あ and 霧 take two bytes in the file, ｱ one, and each three here.
  const Case cases[] = {
      {"01010", {}},
      {"9000100000x", {Long}},
      {"0000001", {Long}},  // the goal cell past the fifth is lost
      {std::nullopt, {Missing}},
      {"", {Short}},
      {"0101", {Short}},
      {"01a10", {NotDigits}},
      {" 1010", {NotDigits}},
      {"1x", {Short, NotDigits}},
      {"0000-", {NotDigits}},
      {"あ1111", {NotDigits}},
      {"ああ", {Short, NotDigits}},
      {"01010霧", {Long}},
      {"0a0001", {NotDigits, Long}},
      {"ｱｲ", {Short, NotDigits}},
  };
  // Only the first five characters are checked for digits: in 9000100000x the x lies past them, so
  // that row is only long. 0a0001 is non-digit and long, while 1x is short and non-digit.
  for (const Case& c : cases) EXPECT_EQ(RowProblems(c.stored), c.problems) << c.stored.value_or("(missing)");
}

TEST(CheckStages, ReportsEveryStageOnTheScrambleAFreshStartDeals) {
  const Stages stages = ThreeStages();
  const std::vector<StageReport> reports = CheckStages(stages.Source());
  ASSERT_EQ(reports.size(), 3u);

  // The loop compares the Nth report with the Nth LoadStage on one game, so CheckStages must deal
  // each stage as a fresh game reaching it in turn would.
  game::Form1Fields game;
  game::ResetBoard(game);
  game.StageCount = 3;
  // One generator serves the whole loop, so each deal depends on the deals before it.
  runtime::Rnd rnd;
  for (const StageReport& report : reports) {
    game::LoadStage(game, 1, rnd, stages.Source().readRow);
    EXPECT_EQ(report.stage, game.StageNo);
    EXPECT_EQ(report.pattern, game.GoalCells);
    EXPECT_EQ(report.dealt, game.BoardCells);
    EXPECT_TRUE(report.Playable());
    EXPECT_TRUE(report.rowFindings.empty());
    // The difficulty is measured from the goal and the dealt board; its from figure is what
    // DealtShortest must return.
    const search::Difficulty difficulty =
        search::MeasureDifficulty(search::BitsOf(game.GoalCells), search::BitsOf(game.BoardCells));
    EXPECT_EQ(report.difficulty.worst, difficulty.worst);
    EXPECT_EQ(report.DealtShortest(), difficulty.from);
    // The dealt board must differ from the goal, needing at least one push.
    EXPECT_GT(report.DealtShortest(), 0);
    EXPECT_EQ(report.record.name, "霧の番人");
  }
  EXPECT_EQ(reports[0].pieces, 3);
  EXPECT_EQ(reports[1].pieces, 5);
  // Five pieces on 25 cells can stand in C(25,5) = 53130 ways.
  EXPECT_EQ(reports[1].difficulty.arrangements, 53130u);

  // One stage asked for is dealt as in the full run; a stage that does not exist gives nothing.
  const std::vector<StageReport> third = CheckStages(stages.Source(), 3);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].dealt, reports[2].dealt);
  EXPECT_EQ(third[0].DealtShortest(), reports[2].DealtShortest());
  // Stage 4 is past the count of 3 and stage 0 comes before the first, so both give an empty list.
  EXPECT_TRUE(CheckStages(stages.Source(), 4).empty());
  EXPECT_TRUE(CheckStages(stages.Source(), 0).empty());
}

TEST(CheckStages, FindsBadRowsAndStagesThatCannotBeScrambled) {
  Stages stages = ThreeStages();
  // Stage 2 gets three rows, and its old rows 4 and 5, which Pattern leaves in place, are erased
  // next.
  stages.Pattern(2, {"10001", "0a000", "001"});
  stages.rows.erase({2, 4});
  stages.rows.erase({2, 5});
  // Stage 3 loses row 1 and its other rows are all zero, so nothing is left to scramble.
  stages.rows.erase({3, 1});
  for (int row = 2; row <= 5; ++row) stages.rows[{3, row}] = "00000";
  const std::vector<StageReport> reports = CheckStages(stages.Source());

  EXPECT_TRUE(reports[0].Playable());
  const std::vector<RowFinding>& rows = reports[1].rowFindings;
  // There is one finding per faulty row: row 2 is non-digit, row 3 is short, and rows 4 and 5 are
  // missing, while row 1 (10001) is fine.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].row, 2);
  EXPECT_EQ(rows[0].problems, std::vector{RowProblem::NotDigits});
  EXPECT_EQ(rows[1].row, 3);
  EXPECT_EQ(rows[1].stored, "001");
  EXPECT_EQ(rows[1].problems, std::vector{RowProblem::Short});
  EXPECT_EQ(rows[2].row, 4);
  EXPECT_EQ(rows[2].problems, std::vector{RowProblem::Missing});
  EXPECT_EQ(rows[3].row, 5);
  EXPECT_TRUE(reports[1].scramblable);  // the rows left give pieces; the stage is still faulty
  EXPECT_FALSE(reports[1].Playable());

  EXPECT_FALSE(reports[2].scramblable);
  EXPECT_FALSE(reports[2].Playable());
  // Row 1 is read as zeros and the rest are zero, so no cell holds a piece and the shortest figure
  // is 0.
  EXPECT_EQ(reports[2].pieces, 0);
  EXPECT_EQ(reports[2].DealtShortest(), 0);
  ASSERT_EQ(reports[2].rowFindings.size(), 1u);
  EXPECT_EQ(reports[2].rowFindings[0].row, 1);

  std::ostringstream errors;
  // Errors come one per line in stage and row order. A missing row has no quoted text, and a
  // stage-wide fault follows that stage's rows.
  WriteErrors(errors, "stages.ini", reports);
  EXPECT_EQ(errors.str(),
            "stages.ini: stage 2, row 2 \"0a000\": non-digit\n"
            "stages.ini: stage 2, row 3 \"001\": short\n"
            "stages.ini: stage 2, row 4: missing\n"
            "stages.ini: stage 2, row 5: missing\n"
            "stages.ini: stage 3, row 1: missing\n"
            "stages.ini: stage 3: cannot be scrambled, every cell is alike\n");
}

TEST(CheckStages, ARecordIsBeatableOnlyWhenAPerfectClearTakesFewerMoves) {
  Stages stages = ThreeStages();
  // A record is beatable only when it is larger than the shortest clear: for a shortest of s, a
  // record of s fails and s + 1 passes.
  const int shortest = CheckStages(stages.Source(), 1)[0].DealtShortest();
  stages.records[1] = {static_cast<std::int16_t>(shortest), "None"};
  EXPECT_FALSE(CheckStages(stages.Source(), 1)[0].RecordBeatable());
  stages.records[1] = {static_cast<std::int16_t>(shortest + 1), "None"};
  EXPECT_TRUE(CheckStages(stages.Source(), 1)[0].RecordBeatable());
  stages.records.erase(1);  // no record stored reads as 1 move
  // Since a dealt board needs at least one push, a record of 1 can never be beaten.
  EXPECT_FALSE(CheckStages(stages.Source(), 1)[0].RecordBeatable());
}

TEST(CheckStages, NamesTheFirstOtherStageThatIsTheSamePuzzle) {
  Stages stages = ThreeStages();
  stages.Pattern(3, {"00000", "00000", "00111", "00001", "00001"});  // stage 1 turned half way round
  // Stage 1 becomes an L of five cells. Turned half way round, (row, column) goes to (6 - row, 6 -
  // column), so (1,1) goes to (5,5), and the result is stage 3's rows.
  stages.Pattern(1, {"10000", "10000", "11100", "00000", "00000"});
  const std::vector<StageReport> reports = CheckStages(stages.Source());
  // Each stage of the pair names the other, and stage 2, which matches neither, has nullopt.
  EXPECT_EQ(reports[0].sameAs, 3);
  EXPECT_EQ(reports[1].sameAs, std::nullopt);
  EXPECT_EQ(reports[2].sameAs, 1);
}

TEST(Reports, TextShowsTheBoardsAndFiguresAndJsonCarriesTheSame) {
  Stages stages = ThreeStages();
  // The quote, backslash and non-ASCII name exercise JSON escaping, and a record of 1 brings the
  // cannot-be-beaten warning.
  stages.records[2] = {1, "Q \"quoted\" \\ 名"};
  // Stage 3's row 5 has four characters and every cell is empty, which gives both a short row and
  // the scramble error.
  stages.Pattern(3, {"00000", "00000", "00000", "00000", "0000"});
  const std::vector<StageReport> reports = CheckStages(stages.Source());

  std::ostringstream text;
  WriteText(text, "stages.ini", 3, reports);
  const std::string report = text.str();
  EXPECT_NE(report.find("stages.ini: 3 stages\n"), std::string::npos);
  EXPECT_NE(report.find("stage 2: 5 pieces, 53130 arrangements\n  pattern  dealt\n  #...#    "), std::string::npos);
  EXPECT_NE(report.find("  difficulty: worst " + std::to_string(reports[1].difficulty.worst) + " pushes, mean "),
            std::string::npos);
  EXPECT_NE(report.find("  dealt scramble: " + std::to_string(reports[1].DealtShortest()) + " pushes at best\n"),
            std::string::npos);
  EXPECT_NE(report.find("  warning: the record cannot be beaten"), std::string::npos);
  EXPECT_NE(report.find("  error: row 5 \"0000\": short\n  error: cannot be scrambled, every cell is alike\n"),
            std::string::npos);
  // Stages 1 and 2 can be played; stage 3 cannot.
  EXPECT_NE(report.find("3 stages checked: 2 can be played, 2 starting records can be beaten\n"), std::string::npos);

  std::ostringstream json;
  WriteJson(json, "stages.ini", 3, reports);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.str()), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.str();
  EXPECT_EQ(document["file"].toString(), "stages.ini");
  EXPECT_EQ(document["stage_count"].toInt(), 3);
  const QJsonArray all = document["stages"].toArray();
  ASSERT_EQ(all.size(), 3);
  const QJsonObject second = all[1].toObject();
  EXPECT_EQ(second["pattern"].toArray()[0].toString(), "#...#");
  EXPECT_EQ(second["dealt"].toArray()[4].toString().toStdString(), game::GridText(reports[1].dealt).substr(24, 5));
  EXPECT_EQ(second["pieces"].toInt(), 5);
  EXPECT_EQ(second["arrangements"].toInt(), 53130);
  EXPECT_EQ(second["worst"].toInt(), reports[1].difficulty.worst);
  // The mean is compared within 1e-4, since the JSON holds it as decimal text.
  EXPECT_NEAR(second["mean"].toDouble(), reports[1].difficulty.mean, 1e-4);
  EXPECT_EQ(second["dealt_shortest"].toInt(), reports[1].DealtShortest());
  EXPECT_EQ(second["clear_count"].toInt(), 1);
  EXPECT_EQ(second["name"].toString(), QString::fromUtf8("Q \"quoted\" \\ 名"));
  EXPECT_FALSE(second["record_beatable"].toBool());
  EXPECT_TRUE(second["playable"].toBool());
  // isNull is true only for a key that is present with a null value, so same_as must be written as
  // null, not left out.
  EXPECT_TRUE(second["same_as"].isNull());
  const QJsonObject third = all[2].toObject();
  EXPECT_FALSE(third["playable"].toBool());
  EXPECT_FALSE(third["scramblable"].toBool());
  // Each row finding carries its row number, the stored text and the problem names in the same
  // words as the text report.
  const QJsonObject row = third["row_problems"].toArray()[0].toObject();
  EXPECT_EQ(row["row"].toInt(), 5);
  EXPECT_EQ(row["stored"].toString(), "0000");
  EXPECT_EQ(row["problems"].toArray()[0].toString(), "short");
}

}  // namespace
}  // namespace checker
