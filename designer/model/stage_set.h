// The stage set the designer edits: the stages of a stage file as the game reads them, what each
// one derives (its pattern, problems, and the scramble a fresh start deals, which a DealReplay
// keeps), the figures measured for them (kept by a FigureStore), the edits with undo and redo, and
// the file it was opened from and is saved to.
//
// Stages are addressed by index, 0 for stage 1. The set is single-threaded and deterministic: it
// never searches. The window measures (search::MeasureAll over Unmeasured()) off its own thread and
// hands each result back to AcceptFigures on its thread; what a figure-reading command lacks
// (LackingFigures, LackingForText) is measured first the same way.
#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "checker/stage_check.h"
#include "gameplay/cell_grid.h"
#include "model/deal_replay.h"
#include "model/disk_merge.h"
#include "model/edit_history.h"
#include "model/figure_store.h"
#include "model/stage.h"
#include "model/stage_file.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "win32/profile.h"

namespace designer {

// The file the game reads: the player's settings file, or the shipped set while there is none.
std::string GameStageFile();

// A stage's record as the game will read it once saved.
struct ShownRecord {
  std::optional<std::int16_t> best;  // nothing while it follows a worst case not yet measured
  std::string name;
  bool followsWorst = false;  // worst + 1: set so, or the pattern changed since the file was read
};

struct OpenResult;

enum class SaveMode { kIfUnchangedOnDisk, kOverwrite };
// What a save does with the sections of hidden stages (beyond the stage count the file was read
// with) that the set's stages now reach: refuses to write, or writes the set's stages in their place.
enum class HiddenStages { kKeep, kReplace };

struct SaveResult {
  bool saved = false;
  bool changedOnDisk = false;      // refused: the file changed since it was opened or last saved
  std::string message;             // why, in words for the user
  std::vector<int> hiddenReached;  // refused: the hidden stages the set reaches
};

// The file as it is on disk now, and how it merges with the set and what the set read.
struct DiskMerge {
  std::string error;  // why the file on disk cannot be merged, in words for the user; empty when it can
  std::optional<profile::Snapshot> onDisk;
  StageFile theirs;
  FileVersion mine;
  FileVersion theirsVersion;
  MergePlan plan;
};

class StageSet {
 public:
  // Reads a stage file once; nothing on disk changes but that what a killed save left beside it
  // goes. `file` is a path, or GameStageFile().
  static OpenResult Open(const std::string& file);

  const std::string& File() const { return file_; }
  // Things the user should know about the file as opened (sections kept but not stages, bytes
  // that a save would change); empty when there are none.
  const std::vector<std::string>& Notices() const { return notices_; }

  int Count() const { return static_cast<int>(stages_.size()); }
  const Stage& At(int index) const { return stages_.at(static_cast<std::size_t>(index)); }

  // What a stage derives, computed on demand.
  search::BoardBits Goal(int index) const { return At(index).goal; }
  game::CellGrid Pattern(int index) const;
  int Pieces(int index) const;
  bool Scramblable(int index) const;
  std::vector<checker::RowFinding> RowFindings(int index) const;
  // The stages the checker finds unplayable: none of their arrangements differs from the goal, or
  // their rows have problems.
  std::vector<int> Unplayable() const;
  // The number of the first other stage that is the same puzzle turned, mirrored or moved.
  std::optional<std::int16_t> SameAs(int index) const;
  // The arrangement a fresh start of the game deals for the stage, loading the stages in order.
  search::BoardBits Dealt(int index) const;
  // The arrangement a fresh start deals for the stage standing first: as PlayText plays it.
  search::BoardBits DealtAsFirst(int index) const;
  ShownRecord Record(int index) const;
  // The stage's title; empty when it has none.
  std::string Title(int index) const;
  // The name that holds the most stages' records; empty when that name would not be taken.
  std::string UsualHolder() const;
  // Whether a perfect clear of the dealt scramble beats the record; nothing until both are known.
  std::optional<bool> RecordBeatable(int index) const;

  // Figures: what has been measured for the stage's pattern and dealt scramble.
  const Figures* FiguresOf(int index) const;
  std::optional<int> DealtShortest(int index) const;
  // The fewest pushes measured for an arrangement of a goal.
  std::optional<int> ShortestFrom(const FiguresRequest& measurement) const;
  // The measurements the set still lacks, each once, in stage order.
  std::vector<FiguresRequest> Unmeasured() const;
  // What the selected stages lack of their figures (worst, mean, layers), each pattern once, in
  // stage order: a sort and starting records read them.
  std::vector<FiguresRequest> LackingFigures(const std::vector<int>& selection) const;
  // What the file's text lacks: the figures of every record that follows a worst case.
  std::vector<FiguresRequest> LackingForText() const;
  // Keeps a result for its goal and dealt arrangement; stages show it only while theirs are those,
  // so a result for a pattern since redrawn is kept aside, not shown. Returns the indices of the
  // stages that show it now.
  std::vector<int> AcceptFigures(const FiguresRequest& measured, const search::Difficulty& difficulty);

  // Edits. Each returns the indices where the stages it touched now stand (the new selection);
  // nothing happens, and nothing returns, when it cannot apply. A selection is any indices, in any
  // order.
  std::vector<int> ToggleCell(int index, int row, int column);  // row and column 1 to 5
  // A stage of the pattern (by default empty) at position, with the starting record held by holder
  // (by default the set's usual holder); refused for a name HolderNameFault finds fault with.
  std::vector<int> AddStage(int position, const std::optional<std::string>& holder = std::nullopt,
                            search::BoardBits goal = 0);
  std::vector<int> Duplicate(const std::vector<int>& selection);  // each copy after its stage
  std::vector<int> Delete(const std::vector<int>& selection);     // never every stage
  // Moves the selection, in its order, to stand before the stage now at position (Count(): last).
  std::vector<int> Move(const std::vector<int>& selection, int position);
  // Moves each selected stage one place up or down, past the stage beside it; a block of selected
  // stages moves as a block, and one at the end it moves towards stays.
  enum class Direction { kUp, kDown };
  std::vector<int> MoveOnePlace(const std::vector<int>& selection, Direction direction);
  // Sorts the selection among its places by worst, mean and pieces, stably; refused while
  // LackingFigures(selection) is not empty.
  std::vector<int> SortByDifficulty(const std::vector<int>& selection);
  // Starting records of worst + 1 held by holder; refused for a name HolderNameFault finds fault
  // with, never cut.
  std::vector<int> SetStartingRecords(const std::vector<int>& selection, const std::string& holder);

  // The stage's title, without the blanks at its ends (empty: none); refused for one LineTextFault
  // finds fault with.
  std::vector<int> SetTitle(int index, const std::string& title);
  // The stage's record: moves from 1 to kMostMoves, for its pattern as it stands (a changed pattern
  // goes back to the record its pattern gives); a holder's name HolderNameFault finds no fault with.
  std::vector<int> SetRecord(int index, int moves);
  std::vector<int> SetHolder(int index, const std::string& name);
  static constexpr int kMostMoves = INT16_MAX;

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  std::vector<int> Undo();
  std::vector<int> Redo();
  // Counts every change of the stages, edits, undos and redos alike.
  std::uint64_t Revision() const { return revision_; }
  bool Modified() const { return history_.Position() != savedAt_; }

  // Writes the set in the game's format as one atomic replacement of the file it was opened from
  // (or last saved to), refused while that file changed on disk since unless mode says overwrite,
  // and refused while LackingForText() is not empty. A set that reaches hidden stages is written
  // only when hidden says to replace them.
  SaveResult Save(SaveMode mode, HiddenStages hidden = HiddenStages::kKeep);
  // Writes to another file, which the set then belongs to.
  SaveResult SaveAs(const std::string& file, HiddenStages hidden = HiddenStages::kKeep);
  // The numbers of the file's hidden stages that the set's stages now reach, in order.
  std::vector<int> HiddenStagesReached() const;

  // Whether the file no longer holds the bytes the set read from it or last saved.
  bool ChangedOnDisk() const;
  // Reads the file as it is now and plans its merge with the set's edits since it was read; the
  // set's stages must have the figures Text() needs.
  DiskMerge MergeWithDisk() const;
  // Takes in what the merge takes from disk, each clash decided as decisions say (in the order of
  // merge.plan.clashes): one edit, undone as one. The file as on disk becomes the one the set was
  // read from, so that Save writes over it; the set is modified unless it now holds what is on
  // disk. Returns the places of the stages taken in.
  std::vector<int> TakeIn(const DiskMerge& merge, const std::vector<Side>& decisions);

  // The file's bytes as Save writes them, in the file's code page; nothing while LackingForText()
  // is not empty.
  std::optional<std::string> Text() const;
  // A stage file that holds the stage alone, as stage 1 with its record (one any clear beats while
  // its worst case is not measured), for the game to play it.
  std::string PlayText(int index) const;

 private:
  StageSet(std::string file, profile::Snapshot snapshot, StageFile contents);

  // Applies an edit and records it for undo.
  std::vector<int> RecordEdit(Splice splice);
  // Applies a splice, an edit or its undoing, to the stages and to what is derived from them.
  void ApplySplice(const Splice& splice);
  // Appends the lines Text() writes for the stage; its record's figures must be measured.
  void AppendLinesOf(std::vector<std::string>& lines, int index) const;
  SaveResult Write(const std::string& file, const profile::Snapshot* since, HiddenStages hidden);
  std::optional<std::int16_t> WorstPlusOne(int index) const;
  // The record lines a stage is written with; nothing while its stored ones hold.
  std::optional<RecordToWrite> RecordLines(int index) const;
  // The stage changed by one field, recorded for undo.
  std::vector<int> Change(int index, Stage changed);

  std::string file_;
  profile::Snapshot onDisk_;  // the file as opened or last saved
  StageFile frame_;           // everything of the file but its stages
  std::vector<Stage> stages_;
  std::vector<std::string> notices_;
  EditHistory history_;
  std::int64_t savedAt_ = 0;  // the history's position when saved; -1 once that state is gone
  std::uint64_t revision_ = 0;

  FigureStore figures_;
  DealReplay deals_;

  mutable std::uint64_t puzzlesRevision_ = ~std::uint64_t{0};
  mutable std::optional<checker::SamePuzzles> puzzles_;
  mutable std::unordered_map<search::BoardBits, search::BoardBits> canonical_;
};

struct OpenResult {
  std::optional<StageSet> set;  // nothing when the file cannot be opened
  std::string error;            // why, in words for the user
};

}  // namespace designer
