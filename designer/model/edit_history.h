// Undo and redo for the stage list. Every edit is one splice: stages taken out at some places and
// stages put in at others. A splice holds the stages it moves and nothing else, so undoing costs
// what the edit touched, not a copy of the set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/stage.h"

namespace designer {

// The list with the items at removedAt (ascending places before) taken out and inserted(j) put at
// insertedAt[j] (ascending places after).
template <typename T, typename Inserted>
void SpliceList(std::vector<T>& items, const std::vector<int>& removedAt, const std::vector<int>& insertedAt,
                Inserted inserted) {
  std::vector<T> kept;
  kept.reserve(items.size() - removedAt.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (next < removedAt.size() && removedAt[next] == static_cast<int>(i)) {
      ++next;
      continue;
    }
    kept.push_back(std::move(items[i]));
  }
  items.clear();
  items.reserve(kept.size() + insertedAt.size());
  std::size_t from_kept = 0;
  std::size_t from_inserted = 0;
  while (from_kept < kept.size() || from_inserted < insertedAt.size()) {
    if (from_inserted < insertedAt.size() && insertedAt[from_inserted] == static_cast<int>(items.size()))
      items.push_back(inserted(from_inserted++));
    else
      items.push_back(std::move(kept[from_kept++]));
  }
}

struct Splice {
  std::vector<int> removedAt;  // ascending places in the list before
  std::vector<Stage> removed;
  std::vector<int> insertedAt;  // ascending places in the list after
  std::vector<Stage> inserted;

  // The list after the splice; the places must be in range.
  void ApplyTo(std::vector<Stage>& stages) const;
  // The splice that undoes this one.
  Splice Inverse() const;
  // The first place whose stage may differ.
  int FirstChanged() const;
};

class EditHistory {
 public:
  // Records a splice already applied; the edits undone before it can no longer be redone.
  void Record(Splice splice);
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < static_cast<std::int64_t>(done_.size()); }
  // The splice to apply to undo or redo; call only when possible.
  Splice TakeUndo();
  Splice TakeRedo();
  // How many edits are in effect; the same number means the same stages.
  std::int64_t Position() const { return position_; }

 private:
  std::vector<Splice> done_;
  std::int64_t position_ = 0;
};

}  // namespace designer
