/*
 * Replays fresh-start deals stage by stage into deals_. Each stage keeps its generator before and
 * after, and its dealt board; known_ marks how far that cache is current.
 */
#include "model/deal_replay.h"

#include <algorithm>

#include "gameplay/board.h"
#include "gameplay/form1_fields.h"
#include "gameplay/stage_loading.h"
#include "model/stage_file.h"

namespace designer {

void DealReplay::Replay(int through, std::span<const Stage> stages) const {
  if (through < known_) return;
  // Resumes from the generator the last current stage left, or from a fresh one at stage 0.
  runtime::Rnd rnd = known_ == 0 ? runtime::Rnd() : deals_[static_cast<std::size_t>(known_ - 1)].rndOut;
  game::Form1Fields fields;
  game::ResetBoard(fields);
  fields.StageCount = static_cast<std::int16_t>(stages.size());
  for (int i = known_; i <= through; ++i) {
    Deal& deal = deals_[static_cast<std::size_t>(i)];
    const search::BoardBits goal = stages[static_cast<std::size_t>(i)].goal;
    // A stage is reloaded only when its incoming generator or its pattern differs; otherwise its
    // cached deal and outgoing generator stand.
    if (!deal.known || !(deal.rndIn == rnd) || deal.goal != goal) {
      deal.rndIn = rnd;
      deal.goal = goal;
      fields.StageNo = static_cast<std::int16_t>(i);
      game::LoadStage(fields, 1, rnd, [&](std::int16_t stage, int row) {
        return RowAsRead(stages[static_cast<std::size_t>(stage - 1)], row);
      });
      deal.dealt = search::BitsOf(fields.BoardCells);
      deal.rndOut = rnd;
      deal.known = true;
    }
    rnd = deal.rndOut;
  }
  known_ = through + 1;
}

search::BoardBits DealReplay::Dealt(int index, std::span<const Stage> stages) const {
  Replay(index, stages);
  return deals_[static_cast<std::size_t>(index)].dealt;
}

void DealReplay::Spliced(const Splice& splice) {
  SpliceList(deals_, splice.removedAt, splice.insertedAt, [](std::size_t) { return Deal{}; });
  // Stages from the first changed one on must be checked again.
  known_ = std::min(known_, splice.FirstChanged());
}

}  // namespace designer
