/*
 * Applies and inverts splices of the stage list and keeps them as a linear history, where
 * position_ counts the splices in effect and TakeUndo and TakeRedo move it one step and return the
 * splice to apply.
 */
#include "model/edit_history.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace designer {

void Splice::ApplyTo(std::vector<Stage>& stages) const {
  SpliceList(stages, removedAt, insertedAt, [&](std::size_t j) { return inserted[j]; });
}

// Swapping the removed and inserted sides puts the removed stages back at their old places.
Splice Splice::Inverse() const { return {insertedAt, inserted, removedAt, removed}; }

int Splice::FirstChanged() const {
  constexpr int kNone = std::numeric_limits<int>::max();
  const int removed_first = removedAt.empty() ? kNone : removedAt.front();
  const int inserted_first = insertedAt.empty() ? kNone : insertedAt.front();
  return std::min(removed_first, inserted_first);
}

void EditHistory::Record(Splice splice) {
  done_.resize(static_cast<std::size_t>(position_));
  done_.push_back(std::move(splice));
  ++position_;
}

Splice EditHistory::TakeUndo() { return done_[static_cast<std::size_t>(--position_)].Inverse(); }

Splice EditHistory::TakeRedo() { return done_[static_cast<std::size_t>(position_++)]; }

}  // namespace designer
