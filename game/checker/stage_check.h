// The stage checker's findings for every stage of a stage file: whether the game can play it,
// what its rows lack, how hard it is, the scramble the game deals for it from a fresh start, and
// whether a perfect clear of that scramble beats its starting record. Nothing here reads a file:
// the caller hands in readers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/form1_fields.h"
#include "gameplay/record.h"
#include "gameplay/stage_loading.h"
#include "search/atlas.h"
#include "search/push_search.h"

namespace checker {

// What a stored pattern row lacks. The game reads a missing row as "00000" and a missing or
// non-digit character among the first five as an empty cell, which is never what a stage meant.
enum class RowProblem { Missing, Short, NotDigits };

// The problems of a row as stored; nothing stored means a missing key.
std::vector<RowProblem> RowProblems(const std::optional<std::string>& stored);

struct RowFinding {
  int row = 0;
  std::optional<std::string> stored;
  std::vector<RowProblem> problems;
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
