/*
 * Holds a stage file's stages for editing. Open reads the file through a profile snapshot, and the
 * constructor turns the stored stages into editable Stage values and gathers notices for the user.
 * Derived values (patterns, deals, records, figures, same-puzzle matches) are computed on demand
 * from stages_; ApplySplice keeps deals_ in step with the stages and bumps a revision that expires
 * the same-puzzle cache. Every edit builds a Splice of removed and inserted stages and goes
 * through RecordEdit, which applies it, records it in history_ and returns where the touched
 * stages now stand. Write renders the text from frame_ and each stage's lines, refusing while
 * figures are lacking or hidden stages are reached, and adopts the new snapshot only after a
 * successful write.
 */
#include "model/stage_set.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "gameplay/record.h"
#include "gameplay/stage_loading.h"
#include "model/holder_name.h"
#include "model/messages.h"
#include "runtime/rnd.h"
#include "search/pattern_symmetry.h"

namespace designer {

namespace {

// A selection as ascending places in the list, each once.
std::vector<int> Places(const std::vector<int>& selection, int count) {
  // The set both drops duplicates and sorts, and out-of-range indices are skipped: {3, 1, 3, -1,
  // 9} with count 5 gives {1, 3}.
  std::set<int> places;
  for (const int index : selection)
    if (index >= 0 && index < count) places.insert(index);
  return {places.begin(), places.end()};
}

// Where the stages a splice touched stand afterwards: its insertions, or after a removal alone the
// stage that took the first removed place.
std::vector<int> Touched(const Splice& splice, int count) {
  // Inserted places are already positions in the list as it stands after the splice, so they serve
  // as the new selection unchanged.
  if (!splice.insertedAt.empty()) return splice.insertedAt;
  if (splice.removedAt.empty() || count == 0) return {};
  // Clamped because the removed stages may have been last: count 3 after removing places {3, 4}
  // gives place 2.
  return {std::min(splice.removedAt.front(), count - 1)};
}

// The path a user named, as the profile layer takes it: a bare name would lead to the
// configuration folder.
std::string Absolute(const std::string& file) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(file, error);
  // On failure the name is kept as given rather than refused.
  return error ? file : path.string();
}

}  // namespace

std::string GameStageFile() { return settings::kFileName; }

OpenResult StageSet::Open(const std::string& file) {
  // The game's own file name is passed through unchanged so the profile layer resolves it itself;
  // any other name is made absolute.
  const std::string name = file == GameStageFile() ? file : Absolute(file);
  profile::RemoveLeftoverWrite(name.c_str());  // a save that was killed is no part of the set
  profile::Snapshot snapshot(name.c_str());
  // ReadError returns a Win32 code, so anything but ERROR_SUCCESS means the file could not be
  // read.
  if (snapshot.ReadError() != ERROR_SUCCESS) return {std::nullopt, CannotReadMessage(file, snapshot.ReadError())};
  // A readable file without a stage count is refused rather than opened as an empty set.
  if (!settings::HasStageCount(settings::Source(snapshot))) return {std::nullopt, NotAStageFileMessage(file)};
  StageFile contents = ReadStageFile(snapshot);
  // The snapshot moves into the set so a later Save can check whether the file changed since it
  // was read.
  return {StageSet(name, std::move(snapshot), std::move(contents)), {}};
}

StageSet::StageSet(std::string file, profile::Snapshot snapshot, StageFile contents)
    : file_(std::move(file)), onDisk_(std::move(snapshot)), frame_(std::move(contents)), deals_(frame_.stages.size()) {
  stages_.reserve(frame_.stages.size());
  for (auto& stored : frame_.stages) stages_.push_back(Stage::Of(std::move(stored)));
  // From here frame_ keeps only what surrounds the stages; FileText puts it back around the stage
  // lines on save.
  frame_.stages.clear();
  // Raised when the stored count disagrees with the stages read, or when the last stage section
  // lies below that count.
  if (frame_.storedCount != Count() || frame_.lastStageSection < Count())
    notices_.push_back(StoredCountNotice(frame_.storedCount, Count(), frame_.lastStageSection));
  std::vector<int> hidden;
  std::vector<std::string> others;
  // Kept sections split into hidden stages, listed by number, and any other sections, listed by
  // name.
  for (const KeptSection& section : frame_.otherSections) {
    if (section.hiddenStage)
      hidden.push_back(*section.hiddenStage);
    else
      others.push_back(section.name);
  }
  std::ranges::sort(hidden);
  if (!hidden.empty()) notices_.push_back(HiddenStagesNotice(Count(), hidden));
  if (!others.empty()) notices_.push_back(OtherSectionsNotice(others));
  std::vector<int> stray;
  for (int i = 0; i < Count(); ++i)
    if (At(i).stored->strayBytes) stray.push_back(i + 1);
  if (!stray.empty() || frame_.strayElsewhere) notices_.push_back(StrayBytesNotice(stray, frame_.strayElsewhere));
}

game::CellGrid StageSet::Pattern(int index) const {
  // PatternOf is given the 1-based stage number; the lambda ignores the number passed to it and
  // reads this stage's rows.
  return game::PatternOf(static_cast<std::int16_t>(index + 1),
                         [&](std::int16_t, int row) { return RowAsRead(At(index), row); });
}

// The goal is a bit set of cells, so its population count is the number of pieces.
int StageSet::Pieces(int index) const { return std::popcount(At(index).goal); }

// A stage whose dealt arrangement equals its goal starts already solved.
bool StageSet::Scramblable(int index) const { return Dealt(index) != At(index).goal; }

std::vector<checker::RowFinding> StageSet::RowFindings(int index) const {
  const Stage& stage = At(index);
  if (!stage.AsStored()) return {};  // written as five digits
  // Rows are numbered from 1, while the stored array is 0-based.
  return checker::RowFindings([&](int row) { return stage.stored->rows[static_cast<std::size_t>(row - 1)]; });
}

std::vector<int> StageSet::Unplayable() const {
  std::vector<int> stages;
  for (int i = 0; i < Count(); ++i)
    if (!Scramblable(i) || !RowFindings(i).empty()) stages.push_back(i);
  return stages;
}

std::optional<std::int16_t> StageSet::SameAs(int index) const {
  // The puzzle index is rebuilt only after the stages change; canonical_ survives rebuilds, so
  // each distinct goal is canonicalised once.
  if (puzzlesRevision_ != revision_ || !puzzles_) {
    std::vector<search::BoardBits> canonical;
    canonical.reserve(stages_.size());
    for (const Stage& stage : stages_) {
      auto known = canonical_.find(stage.goal);
      if (known == canonical_.end()) known = canonical_.emplace(stage.goal, search::CanonicalPattern(stage.goal)).first;
      canonical.push_back(known->second);
    }
    puzzles_.emplace(std::move(canonical));
    puzzlesRevision_ = revision_;
  }
  // At throws std::out_of_range for a bad index before the lookup can run.
  At(index);  // in range
  // SamePuzzles works with 1-based stage numbers.
  return puzzles_->FirstOther(static_cast<std::int16_t>(index + 1));
}

search::BoardBits StageSet::Dealt(int index) const {
  At(index);  // in range
  // Deals depend on every stage loaded before this one, so deals_ takes the whole list, not the
  // stage alone.
  return deals_.Dealt(index, stages_);
}

search::BoardBits StageSet::DealtAsFirst(int index) const {
  // A freshly constructed Rnd makes the deal independent of the stages that stand before this one
  // in the set.
  runtime::Rnd fresh;
  return DealStage(At(index), 1, 1, fresh);
}

std::optional<std::int16_t> StageSet::WorstPlusOne(int index) const {
  const Figures* figures = FiguresOf(index);
  if (figures == nullptr) return std::nullopt;
  return static_cast<std::int16_t>(figures->worst + 1);
}

ShownRecord StageSet::Record(int index) const {
  const Stage& stage = At(index);
  ShownRecord shown;
  // Three cases. A starting record (holder set) shows worst + 1 for the holder. A stage as read
  // shows its stored record. Otherwise the pattern changed since reading, so worst + 1 is shown
  // with the stored name, or kNoHolder for a stage without one.
  if (stage.holder)
    shown = {WorstPlusOne(index), *stage.holder, true};
  else if (stage.AsStored())
    shown = {stage.stored->record.best, stage.stored->record.name, false};
  else
    shown = {WorstPlusOne(index), stage.stored ? stage.stored->record.name : settings::kNoHolder, true};
  // An explicitly set best pins the record and ends its following of the worst case.
  if (stage.best) {
    shown.best = stage.best;
    shown.followsWorst = false;
  }
  if (stage.name) shown.name = *stage.name;
  return shown;
}

std::string StageSet::Title(int index) const {
  const Stage& stage = At(index);
  if (stage.title) return *stage.title;
  // An edited title wins; otherwise the stored title, or empty.
  return stage.stored ? stage.stored->title.value_or(std::string()) : std::string();
}

std::optional<bool> StageSet::RecordBeatable(int index) const {
  const std::optional<std::int16_t> best = Record(index).best;
  const std::optional<int> shortest = DealtShortest(index);
  if (!best || !shortest) return std::nullopt;
  // Nothing is known until both the record and the shortest clear of the dealt scramble are.
  return game::BeatsRecord(*shortest, *best);
}

const Figures* StageSet::FiguresOf(int index) const { return figures_.Find(At(index).goal); }

std::optional<int> StageSet::DealtShortest(int index) const { return ShortestFrom({At(index).goal, Dealt(index)}); }

std::optional<int> StageSet::ShortestFrom(const FiguresRequest& measurement) const {
  return figures_.Shortest(measurement);
}

std::vector<FiguresRequest> StageSet::Unmeasured() const {
  std::vector<FiguresRequest> wanted;
  // Stages sharing both goal and deal produce one request, listed at the first such stage.
  std::set<std::uint64_t> listed;
  for (int i = 0; i < Count(); ++i) {
    const FiguresRequest measurement{At(i).goal, Dealt(i)};
    if (figures_.Holds(measurement)) continue;
    if (listed.insert(KeyOf(measurement)).second) wanted.push_back(measurement);
  }
  return wanted;
}

std::vector<FiguresRequest> StageSet::LackingFigures(const std::vector<int>& selection) const {
  std::vector<FiguresRequest> lacking;
  // Unlike Unmeasured, duplicates are judged by goal alone, because FiguresOf looks figures up by
  // goal.
  std::set<search::BoardBits> listed;
  for (const int index : Places(selection, Count()))
    if (FiguresOf(index) == nullptr && listed.insert(At(index).goal).second)
      lacking.push_back({At(index).goal, Dealt(index)});
  return lacking;
}

std::vector<FiguresRequest> StageSet::LackingForText() const {
  std::vector<int> following;
  for (int i = 0; i < Count(); ++i)
    if (Record(i).followsWorst) following.push_back(i);
  // Only records that follow the worst case need figures before the text can be written.
  return LackingFigures(following);
}

std::vector<int> StageSet::AcceptFigures(const FiguresRequest& measured, const search::Difficulty& difficulty) {
  figures_.Keep(measured, difficulty);
  std::vector<int> showing;
  for (int i = 0; i < Count(); ++i)
    if (At(i).goal == measured.goal) showing.push_back(i);
  return showing;
}

void StageSet::ApplySplice(const Splice& splice) {
  // Stages change first, then the deal replay, then the revision bump that expires the SameAs
  // cache.
  splice.ApplyTo(stages_);
  deals_.Spliced(splice);
  ++revision_;
}

std::vector<int> StageSet::RecordEdit(Splice splice) {
  ApplySplice(splice);
  // Example: saved at position 5, two undos back to 3, then a new edit; position 5 now names a
  // different state, so savedAt_ becomes -1.
  if (savedAt_ > history_.Position()) savedAt_ = -1;  // the saved stages can no longer come back
  // Computed before the splice is moved into the history.
  std::vector<int> touched = Touched(splice, Count());
  history_.Record(std::move(splice));
  return touched;
}

std::vector<int> StageSet::Undo() {
  if (!CanUndo()) return {};
  // Undo and redo go through ApplySplice just like edits, so deals and revision follow; savedAt_
  // stays, and Modified compares positions.
  const Splice splice = history_.TakeUndo();
  ApplySplice(splice);
  return Touched(splice, Count());
}

std::vector<int> StageSet::Redo() {
  if (!CanRedo()) return {};
  const Splice splice = history_.TakeRedo();
  ApplySplice(splice);
  return Touched(splice, Count());
}

std::vector<int> StageSet::ToggleCell(int index, int row, int column) {
  // Rows run 1 to kRows and columns 1 to kBoardSize; the index must name a stage.
  if (index < 0 || index >= Count() || row < 1 || row > kRows || column < 1 || column > game::kBoardSize) return {};
  Stage toggled = At(index);
  // XOR flips one cell, so toggling the same cell again restores the pattern.
  toggled.goal ^= CellBit(row, column);
  toggled.best.reset();  // a record of moves says nothing of another pattern
  return Change(index, std::move(toggled));
}

std::vector<int> StageSet::Change(int index, Stage changed) {
  // One stage removed at index and its changed copy inserted at the same place, so undo restores
  // the old Stage whole.
  return RecordEdit({{index}, {At(index)}, {index}, {std::move(changed)}});
}

std::vector<int> StageSet::SetTitle(int index, const std::string& title) {
  const std::string trimmed = TitleText(title);
  // Setting the title a stage already shows records nothing.
  if (index < 0 || index >= Count() || LineTextFault(trimmed) != NameFault::kNone || trimmed == Title(index)) return {};
  Stage changed = At(index);
  changed.title = trimmed;
  return Change(index, std::move(changed));
}

std::vector<int> StageSet::SetRecord(int index, int moves) {
  if (index < 0 || index >= Count() || moves < 1 || moves > kMostMoves) return {};
  const ShownRecord shown = Record(index);
  // Refused only when the same number is already pinned; while following the worst case, even an
  // equal number gets pinned.
  if (!shown.followsWorst && shown.best == moves) return {};
  Stage changed = At(index);
  changed.best = static_cast<std::int16_t>(moves);
  return Change(index, std::move(changed));
}

std::vector<int> StageSet::SetHolder(int index, const std::string& name) {
  if (index < 0 || index >= Count() || HolderNameFault(name) != NameFault::kNone || Record(index).name == name)
    return {};
  Stage changed = At(index);
  changed.name = name;
  return Change(index, std::move(changed));
}

std::vector<int> StageSet::AddStage(int position, const std::optional<std::string>& holder, search::BoardBits goal) {
  Stage added;
  // Bits outside the board are masked off.
  added.goal = goal & search::kAllCells;
  added.holder = holder.value_or(UsualHolder());
  // Stage numbers are int16, so the set stops growing at INT16_MAX stages.
  if (Count() >= INT16_MAX || HolderNameFault(*added.holder) != NameFault::kNone) return {};
  // Out-of-range positions clamp to the ends: negative inserts first, beyond Count() appends.
  return RecordEdit({{}, {}, {std::clamp(position, 0, Count())}, {std::move(added)}});
}

std::string StageSet::UsualHolder() const {
  std::map<std::string, int> holders;
  // Counts records per shown name across the whole set.
  for (int i = 0; i < Count(); ++i) ++holders[Record(i).name];
  // max_element keeps the first of equal counts, and std::map orders names, so a tie goes to the
  // name that sorts first.
  const auto most = std::ranges::max_element(holders, {}, [](const auto& holder) { return holder.second; });
  // An empty set, or a usual name that would be refused, gives an empty holder.
  return most == holders.end() || HolderNameFault(most->first) != NameFault::kNone ? std::string() : most->first;
}

std::vector<int> StageSet::Duplicate(const std::vector<int>& selection) {
  const std::vector<int> places = Places(selection, Count());
  if (places.empty() || Count() + static_cast<int>(places.size()) > INT16_MAX) return {};
  Splice splice;
  for (std::size_t k = 0; k < places.size(); ++k) {
    // Each earlier copy shifts later places by one: places {1, 3} insert at 2 and 5, turning A B C
    // D into A B B C D D.
    splice.insertedAt.push_back(places[k] + static_cast<int>(k) + 1);
    splice.inserted.push_back(At(places[k]));
  }
  return RecordEdit(std::move(splice));
}

std::vector<int> StageSet::Delete(const std::vector<int>& selection) {
  const std::vector<int> places = Places(selection, Count());
  // Deleting every stage is refused, so the set keeps at least one.
  if (places.empty() || static_cast<int>(places.size()) >= Count()) return {};
  Splice splice{places, {}, {}, {}};
  for (const int place : places) splice.removed.push_back(At(place));
  return RecordEdit(std::move(splice));
}

std::vector<int> StageSet::Move(const std::vector<int>& selection, int position) {
  const std::vector<int> places = Places(selection, Count());
  if (places.empty()) return {};
  position = std::clamp(position, 0, Count());
  // Places are counted after removal: count 5, places {0, 1}, position 4 gives target 2, so A B C
  // D E becomes C D A B E.
  const int target = position - static_cast<int>(std::ranges::count_if(places, [&](int p) { return p < position; }));
  Splice splice{places, {}, {}, {}};
  for (std::size_t k = 0; k < places.size(); ++k) {
    splice.removed.push_back(At(places[k]));
    splice.insertedAt.push_back(target + static_cast<int>(k));
  }
  // Returns the selection without recording an edit.
  if (splice.insertedAt == places) return splice.insertedAt;  // already there
  splice.inserted = splice.removed;
  return RecordEdit(std::move(splice));
}

std::vector<int> StageSet::MoveOnePlace(const std::vector<int>& selection, Direction direction) {
  const std::vector<int> places = Places(selection, Count());
  if (places.empty()) return {};
  // Walking from the end the stages move towards, each stage takes the place beside it unless a
  // selected stage that could not move holds it.
  const int step = direction == Direction::kUp ? -1 : 1;
  std::vector<int> moved = places;
  std::set<int> taken;
  // A stage stays put when its new place would leave the list or is already held, and either way
  // it then holds its place.
  const auto walk = [&](auto first, auto last) {
    for (auto place = first; place != last; ++place) {
      const int to = *place + step;
      *place = to < 0 || to >= Count() || taken.contains(to) ? *place : to;
      taken.insert(*place);
    }
  };
  // Walking up runs ascending so the stage nearest the top settles first: places {0, 1, 3} become
  // {0, 1, 2}.
  if (direction == Direction::kUp)
    walk(moved.begin(), moved.end());
  else
    walk(moved.rbegin(), moved.rend());
  if (moved == places) return moved;  // every one already at the end
  Splice splice{places, {}, moved, {}};
  for (const int place : places) splice.removed.push_back(At(place));
  splice.inserted = splice.removed;
  return RecordEdit(std::move(splice));
}

std::vector<int> StageSet::SortByDifficulty(const std::vector<int>& selection) {
  const std::vector<int> places = Places(selection, Count());
  if (places.empty() || !LackingFigures(places).empty()) return {};
  std::vector<int> order = places;
  // Every FiguresOf here is non-null because LackingFigures was checked empty above.
  std::ranges::stable_sort(order, [&](int a, int b) {
    const Figures* fa = FiguresOf(a);
    const Figures* fb = FiguresOf(b);
    if (fa->worst != fb->worst) return fa->worst < fb->worst;
    if (fa->mean != fb->mean) return fa->mean < fb->mean;
    return Pieces(a) < Pieces(b);
  });
  if (order == places) return order;  // already in order
  // The same places are removed and refilled, only their contents reordered.
  Splice splice{places, {}, places, {}};
  for (const int place : places) splice.removed.push_back(At(place));
  for (const int place : order) splice.inserted.push_back(At(place));
  return RecordEdit(std::move(splice));
}

std::vector<int> StageSet::SetStartingRecords(const std::vector<int>& selection, const std::string& holder) {
  const std::vector<int> places = Places(selection, Count());
  if (places.empty() || HolderNameFault(holder) != NameFault::kNone) return {};
  Splice splice{places, {}, places, {}};
  for (const int place : places) {
    splice.removed.push_back(At(place));
    splice.inserted.push_back(At(place));
    // With a holder and no pinned best or name, Record falls to the worst + 1 case for this
    // holder.
    splice.inserted.back().holder = holder;
    splice.inserted.back().best.reset();
    splice.inserted.back().name.reset();
  }
  return RecordEdit(std::move(splice));
}

void StageSet::AppendLinesOf(std::vector<std::string>& lines, int index) const {
  // AppendStage numbers stages from 1.
  AppendStage(lines, static_cast<std::int16_t>(index + 1), At(index), RecordLines(index));
}

std::optional<std::string> StageSet::Text() const {
  // Text needs the worst case of every record that follows it.
  if (!LackingForText().empty()) return std::nullopt;
  std::vector<std::string> lines;
  for (int i = 0; i < Count(); ++i) AppendLinesOf(lines, i);
  return FileText(frame_, Count(), lines);
}

std::optional<RecordToWrite> StageSet::RecordLines(int index) const {
  const Stage& stage = At(index);
  // A stage untouched since reading returns nothing, so its stored record lines are written as
  // read.
  if (stage.AsStored() && !stage.holder && !stage.best && !stage.name) return std::nullopt;
  // A record for another pattern says nothing of this one: the starting record of the new pattern,
  // held by the same name. One not measured yet, which only a game's test plays, any clear beats.
  const std::int16_t best = Record(index).best.value_or(static_cast<std::int16_t>(kMostMoves));
  // An edited holder name wins over a starting record's holder, which wins over the stored name
  // line.
  if (stage.name) return RecordToWrite{best, NameLine(*stage.name)};
  if (stage.holder) return RecordToWrite{best, NameLine(*stage.holder)};
  return RecordToWrite{best, stage.stored ? stage.stored->nameLine : std::nullopt};
}

std::string StageSet::PlayText(int index) const {
  std::vector<std::string> lines;
  // The stage is written as stage 1 in an empty frame, so the file holds it alone.
  AppendStage(lines, 1, At(index), RecordLines(index));
  return FileText(StageFile{}, 1, lines);
}

std::vector<int> StageSet::HiddenStagesReached() const {
  std::vector<int> reached;
  for (const KeptSection& section : frame_.otherSections)
    if (section.hiddenStage && *section.hiddenStage <= Count()) reached.push_back(*section.hiddenStage);
  std::ranges::sort(reached);
  return reached;
}

SaveResult StageSet::Write(const std::string& file, const profile::Snapshot* since, HiddenStages hidden) {
  // Under kKeep the write is refused and the reached stages are handed back for the caller to ask
  // about.
  if (const std::vector<int> reached = HiddenStagesReached(); !reached.empty() && hidden == HiddenStages::kKeep) {
    return {false, false, HiddenStagesReachedMessage(reached), reached};
  }
  const std::optional<std::string> text = Text();
  if (!text) return {false, false, NotMeasuredMessage(), {}};
  // A null since writes without checking the file on disk.
  std::optional<profile::Snapshot> written = profile::ReplaceFileBytes(file.c_str(), *text, since);
  if (!written) {
    // The error is read straight after the failed call; ERROR_FILE_INVALID is reported in the
    // result's changedOnDisk field.
    const DWORD error = GetLastError();
    return {false, error == ERROR_FILE_INVALID, CannotSaveMessage(file, error), {}};
  }
  // Snapshot, file name and saved position change only after a successful write.
  onDisk_ = std::move(*written);
  file_ = file;
  savedAt_ = history_.Position();
  return {true, false, {}, {}};
}

SaveResult StageSet::Save(SaveMode mode, HiddenStages hidden) {
  // Passing the snapshot makes the replacement depend on the file still holding those bytes;
  // kOverwrite skips the check.
  return Write(file_, mode == SaveMode::kIfUnchangedOnDisk ? &onDisk_ : nullptr, hidden);
}

SaveResult StageSet::SaveAs(const std::string& file, HiddenStages hidden) {
  // The new name is made absolute and no snapshot is passed, so whatever is there is replaced.
  return Write(Absolute(file), nullptr, hidden);
}

}  // namespace designer
