// The stage checker's findings for every stage of a stage file: whether the game can play it,
// what its rows lack, how hard it is, the scramble the game deals for it from a fresh start, and
// whether a perfect clear of that scramble beats its starting record. Nothing here reads a file:
// the caller hands in readers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/form1_fields.h"
#include "gameplay/record.h"
#include "gameplay/stage_loading.h"
#include "search/atlas.h"
#include "search/board_bits.h"
#include "search/push_search.h"

namespace checker {

// What is wrong with a stored pattern row. The game reads a missing row as "00000", a missing or
// non-digit character among the first five as an empty cell, and nothing past the fifth, which is
// never what a stage meant.
enum class RowProblem { Missing, Short, NotDigits, Long };

// The problems of a row as stored; nothing stored means a missing key.
std::vector<RowProblem> RowProblems(const std::optional<std::string>& stored);

// Row 1 to 5 of a pattern as written: five characters, "1" for a goal cell and "0" for an empty one.
std::string RowText(search::BoardBits goal, int row);

struct RowFinding {
  int row = 0;
  std::optional<std::string> stored;
  std::vector<RowProblem> problems;
};

// The rows of a stage that have problems, in order, from rows 1 to 5 as stored (nothing: a missing
// key). The checker and the designer both judge a stage's rows by this.
std::vector<RowFinding> RowFindings(const std::function<std::optional<std::string>(int row)>& storedRow);

// For each stage, the first other stage that is the same puzzle turned, mirrored or moved, from
// every stage's canonical pattern (search::CanonicalPattern) in stage order.
class SamePuzzles {
 public:
  explicit SamePuzzles(std::vector<search::BoardBits> canonical);
  // Stage 1 to the number of stages.
  std::optional<std::int16_t> FirstOther(std::int16_t stage) const;

 private:
  std::vector<search::BoardBits> canonical_;
  std::unordered_map<search::BoardBits, std::array<std::int16_t, 2>> firstTwo_;  // 0: none
};

struct StoredRecord {
  std::int16_t best = 0;
  std::string name;
};

// A stage file as the checker reads it.
struct StageSource {
  std::int16_t stageCount = 1;
  // Row 1 to 5 of a stage as stored, nothing when its key is missing.
  std::function<std::optional<std::string>(std::int16_t stage, int row)> findRow;
  // The same row as the game reads it.
  game::PatternRowReader readRow;
  std::function<StoredRecord(std::int16_t stage)> readRecord;
};

struct StageReport {
  std::int16_t stage = 0;
  game::CellGrid pattern;
  int pieces = 0;
  bool scramblable = false;
  std::vector<RowFinding> rowFindings;  // only the rows with problems
  search::Difficulty difficulty;        // its `from` is the dealt scramble's shortest clear
  game::CellGrid dealt;
  StoredRecord record;
  std::optional<std::int16_t> sameAs;  // the first other stage that is the same puzzle

  bool Playable() const { return scramblable && rowFindings.empty(); }
  int DealtShortest() const { return difficulty.from.value_or(0); }
  bool RecordBeatable() const { return game::BeatsRecord(DealtShortest(), record.best); }
};

// Stages 1 to the stage count, or the one stage asked for, with everything but their difficulty.
// Stages are loaded one after another from stage 1 as a fresh start of the game loads them, so
// every stage is dealt the scramble the game deals for it.
std::vector<StageReport> DealStages(const StageSource& source, std::optional<std::int16_t> only = std::nullopt);

// How the difficulties are measured: on how many threads, and what to tell of it (the stages
// measured so far, of all that are measured; called from the measuring threads, one call at a
// time). A stage whose class the atlas holds takes its figures from there, and only its dealt
// scramble's fewest pushes are searched for; the report is the same.
struct Measuring {
  unsigned threads = 1;
  std::function<void(std::size_t measured, std::size_t total)> progress;
  const search::Atlas* atlas = nullptr;
};

// The stages dealt, then their difficulties measured.
std::vector<StageReport> CheckStages(const StageSource& source, std::optional<std::int16_t> only = std::nullopt,
                                     const Measuring& measuring = {});

}  // namespace checker
