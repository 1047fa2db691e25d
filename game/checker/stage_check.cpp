/*
 * Builds one report per stage of a stage file by replaying the game's own stage loading from a
 * fresh board, so each report carries the scramble the game would deal. It then measures
 * difficulties over those patterns and dealt boards. Row checks run RowProblems on each stored
 * row, and repeated puzzles are found by SamePuzzles over the canonical pattern of every stage,
 * read before any stage is dealt. CheckStages measures only what DealStages returned, and it
 * writes the results back by index in that same order.
 */
#include "checker/stage_check.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>

#include "gameplay/board.h"
#include "runtime/rnd.h"
#include "search/board_bits.h"
#include "search/measure_all.h"
#include "search/pattern_symmetry.h"

namespace checker {
namespace {

constexpr std::size_t kCellsPerRow = game::kBoardSize;

// The patterns of every stage as the game reads them, each in its canonical form.
SamePuzzles AllPuzzles(const StageSource& source) {
  std::vector<search::BoardBits> puzzles;
  // Every stage is read, even when only one is asked for, so sameAs can name a stage outside the
  // report.
  for (std::int16_t stage = 1; stage <= source.stageCount; ++stage)
    puzzles.push_back(search::CanonicalPattern(search::BitsOf(game::PatternOf(stage, source.readRow))));
  return SamePuzzles(std::move(puzzles));
}

StageReport Report(const StageSource& source, const game::Form1Fields& loaded) {
  StageReport report;
  report.stage = loaded.StageNo;
  report.pattern = loaded.GoalCells;
  report.dealt = loaded.BoardCells;
  const search::BoardBits goal = search::BitsOf(loaded.GoalCells);
  report.pieces = std::popcount(goal);
  // A dealt board that still equals the goal counts as not scramblable.
  report.scramblable = loaded.BoardCells != loaded.GoalCells;
  // Row problems are judged from the stored text, not from the game's reading, so a row the game
  // quietly fills with empty cells still shows.
  report.rowFindings = RowFindings([&](int row) { return source.findRow(report.stage, row); });
  report.record = source.readRecord(report.stage);
  return report;
}

}  // namespace

std::string RowText(search::BoardBits goal, int row) {
  std::string text;
  for (int column = 0; column < game::kBoardSize; ++column)
    text.push_back((goal >> (game::kBoardSize * (row - 1) + column) & 1) != 0 ? '1' : '0');
  return text;
}

std::vector<RowProblem> RowProblems(const std::optional<std::string>& stored) {
  // A missing key is reported alone, with no length or digit check.
  if (!stored) return {RowProblem::Missing};
  std::vector<RowProblem> problems;
  const std::vector<std::string_view> cells = game::RowCharacters(*stored);
  // Short and NotDigits can both be found for one row.
  if (cells.size() < kCellsPerRow) problems.push_back(RowProblem::Short);
  if (!std::ranges::all_of(cells, [](std::string_view cell) { return game::CellNumber(cell).has_value(); }))
    problems.push_back(RowProblem::NotDigits);
  // The cells are views into the stored string, so when a row of exactly five cells ends before
  // the string does, text is left past the fifth cell.
  if (cells.size() == kCellsPerRow && cells.back().data() + cells.back().size() != stored->data() + stored->size())
    problems.push_back(RowProblem::Long);
  return problems;
}

std::vector<RowFinding> RowFindings(const std::function<std::optional<std::string>(int row)>& storedRow) {
  std::vector<RowFinding> findings;
  for (int row = 1; row <= game::kBoardSize; ++row) {
    // Rows are asked for in order from 1 to kBoardSize, and rows without problems are dropped.
    RowFinding finding{row, storedRow(row), {}};
    finding.problems = RowProblems(finding.stored);
    if (!finding.problems.empty()) findings.push_back(std::move(finding));
  }
  return findings;
}

SamePuzzles::SamePuzzles(std::vector<search::BoardBits> canonical) : canonical_(std::move(canonical)) {
  for (std::size_t i = 0; i < canonical_.size(); ++i) {
    // operator[] makes a zeroed pair for a new pattern, and since stages start at 1, 0 marks an
    // empty slot. Only the first two stages of a pattern are kept: for stages 2, 5 and 9 alike,
    // the pair is {2, 5}.
    std::array<std::int16_t, 2>& first = firstTwo_[canonical_[i]];
    const auto stage = static_cast<std::int16_t>(i + 1);
    if (first[0] == 0)
      first[0] = stage;
    else if (first[1] == 0)
      first[1] = stage;
  }
}

std::optional<std::int16_t> SamePuzzles::FirstOther(std::int16_t stage) const {
  // at throws for a stage outside 1 to the number of patterns given at construction.
  const std::array<std::int16_t, 2>& first = firstTwo_.at(canonical_.at(static_cast<std::size_t>(stage - 1)));
  // The first stage of a pattern gets the second one, and every later stage gets the first: with
  // {2, 5}, stage 2 gets 5, and stages 5 and 9 get 2.
  const std::int16_t other = first[0] == stage ? first[1] : first[0];
  if (other == 0) return std::nullopt;
  return other;
}

std::vector<StageReport> DealStages(const StageSource& source, std::optional<std::int16_t> only) {
  // A stage outside the file gives no reports and no dealing.
  if (only && (*only < 1 || *only > source.stageCount)) return {};
  const SamePuzzles puzzles = AllPuzzles(source);
  game::Form1Fields f;
  game::ResetBoard(f);
  f.StageCount = source.stageCount;
  runtime::Rnd rnd;
  std::vector<StageReport> reports;
  const std::int16_t last = only.value_or(source.stageCount);
  // LoadStage moves StageNo on and deals from the one rnd. The stages before `only` are still
  // loaded, so its scramble is the one a fresh game deals.
  while (f.StageNo < last) {
    game::LoadStage(f, 1, rnd, source.readRow);
    if (only && f.StageNo != *only) continue;
    reports.push_back(Report(source, f));
    reports.back().sameAs = puzzles.FirstOther(f.StageNo);
  }
  return reports;
}

std::vector<StageReport> CheckStages(const StageSource& source, std::optional<std::int16_t> only,
                                     const Measuring& measuring) {
  std::vector<StageReport> reports = DealStages(source, only);
  std::vector<search::GoalAndFrom> stages;
  stages.reserve(reports.size());
  for (const StageReport& report : reports)
    stages.push_back({search::BitsOf(report.pattern), search::BitsOf(report.dealt)});
  // Each index is a place in stages, which is the same as a place in reports, so every difficulty
  // lands on its own stage.
  search::MeasureAll(
      stages, measuring.threads, {},
      [&](std::size_t index, const search::Difficulty& difficulty) { reports[index].difficulty = difficulty; },
      measuring.progress, measuring.atlas);
  return reports;
}

}  // namespace checker
