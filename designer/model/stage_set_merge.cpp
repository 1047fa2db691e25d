// The set against the file on disk: whether it changed, and taking in what changed there.
#include <cstddef>
#include <utility>

#include "model/messages.h"
#include "model/stage_set.h"

namespace designer {

// Builds a fresh snapshot of the file and compares it through SameBytes with onDisk_, the snapshot
// that TakeIn replaces with the one it merged against.
bool StageSet::ChangedOnDisk() const { return !profile::Snapshot(file_.c_str()).SameBytes(onDisk_); }

DiskMerge StageSet::MergeWithDisk() const {
  DiskMerge merge;
  profile::Snapshot now(file_.c_str());
  if (now.ReadError() != ERROR_SUCCESS) {
    merge.error = CannotReadMessage(file_, now.ReadError());
    return merge;
  }
  if (!settings::HasStageCount(settings::Source(now))) {
    merge.error = NotAStageFileMessage(file_);
    return merge;
  }
  // Stages are compared by their text lines, so the merge stops while LackingForText reports
  // anything, before it reads the file's stages.
  if (!LackingForText().empty()) {
    merge.error = NotMeasuredMessage();
    return merge;
  }
  merge.theirs = ReadStageFile(now);
  // Moved only after ReadStageFile has read it.
  merge.onDisk = std::move(now);
  for (int i = 0; i < Count(); ++i) {
    std::vector<std::string> lines;
    AppendLinesOf(lines, i);
    const ShownRecord record = Record(i);
    merge.mine.stages.push_back(VersionOf(At(i), std::move(lines), record.best, record.name));
  }
  merge.mine.frame = FrameText(frame_);
  merge.theirsVersion = VersionOf(merge.theirs);
  // The base reads onDisk_, the file as it was last loaded or taken in, so PlanMerge can tell
  // which side changed each stage.
  merge.plan = PlanMerge(VersionOf(ReadStageFile(onDisk_)), merge.mine, merge.theirsVersion);
  return merge;
}

std::vector<int> StageSet::TakeIn(const DiskMerge& merge, const std::vector<Side>& decisions) {
  // A merge that ended in an error has no snapshot; the set is left untouched and no place is
  // reported.
  if (!merge.onDisk) return {};
  const Merged merged = Decide(merge.plan, decisions);
  const int count = static_cast<int>(merged.stages.size());
  // A stage taken from disk that the set holds already, line for line, stays as it is.
  const auto taken = [&](int place) {
    const auto at = static_cast<std::size_t>(place);
    // A place beyond the set's own stages has nothing to compare, so a disk stage there is always
    // inserted. For example, with 3 stages in the set and 5 merged, places 3 and 4 count as taken.
    return place < count && merged.stages[at] == Side::kTheirs &&
           (place >= Count() || merge.mine.stages[at].lines != merge.theirsVersion.stages[at].lines);
  };
  Splice splice;
  // Removes every place that the merged list no longer has, and every place whose stage disk
  // replaces. With 5 stages in the set and 3 merged, places 3 and 4 go.
  for (int place = 0; place < Count(); ++place) {
    if (place < count && !taken(place)) continue;
    splice.removedAt.push_back(place);
    splice.removed.push_back(At(place));
  }
  // Starts true only when the merged list is as long as the file's. Any kept stage whose lines
  // differ from the file, or a kept frame that differs, makes it false.
  bool as_on_disk = count == merge.plan.theirsCount;
  for (int place = 0; place < count; ++place) {
    const auto at = static_cast<std::size_t>(place);
    if (taken(place)) {
      const std::shared_ptr<const StoredStage>& stored = merge.theirs.stages[at];
      splice.insertedAt.push_back(place);
      splice.inserted.push_back(Stage::Of(stored));
    } else if (as_on_disk && merge.mine.stages[at].lines != merge.theirsVersion.stages[at].lines) {
      as_on_disk = false;
    }
  }
  if (merged.frame == Side::kTheirs) {
    // The file with its stages cleared serves as the frame.
    StageFile frame = merge.theirs;
    frame.stages.clear();
    frame_ = std::move(frame);
  } else {
    as_on_disk = as_on_disk && merge.mine.frame == merge.theirsVersion.frame;
  }
  // Later ChangedOnDisk calls and merges compare against the snapshot just merged.
  onDisk_ = *merge.onDisk;
  // Copied before the splice is moved into the history.
  std::vector<int> touched = splice.insertedAt;
  if (!splice.removedAt.empty() || !splice.insertedAt.empty()) RecordEdit(std::move(splice));
  // When the result matches the file, the current history position counts as saved; otherwise -1
  // leaves no saved position.
  savedAt_ = as_on_disk ? history_.Position() : -1;
  return touched;
}

}  // namespace designer
