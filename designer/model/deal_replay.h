// What a fresh start of the game deals for each stage of a set: the game loads the stages in
// order from one random generator, so a stage's scramble depends on every stage before it. The
// replay goes only as far as it is asked, and after an edit replays from the first stage the edit
// changed, reusing each stage whose generator state and pattern come out as before.
#pragma once

#include <span>
#include <vector>

#include "model/edit_history.h"
#include "model/stage.h"
#include "runtime/rnd.h"
#include "search/board_bits.h"

namespace designer {

class DealReplay {
 public:
  explicit DealReplay(std::size_t count) : deals_(count) {}

  // The arrangement dealt for stages[index] by a fresh start of the set `stages`, the same set the
  // replay has followed through every splice.
  search::BoardBits Dealt(int index, std::span<const Stage> stages) const;
  // The set's stages were spliced: what the replay keeps moves with them.
  void Spliced(const Splice& splice);

 private:
  void Replay(int through, std::span<const Stage> stages) const;

  struct Deal {
    bool known = false;
    runtime::Rnd rndIn;  // the generator when the stage is loaded
    search::BoardBits goal = 0;
    search::BoardBits dealt = 0;
    runtime::Rnd rndOut;
  };
  mutable std::vector<Deal> deals_;
  mutable int known_ = 0;  // the stages before this one are replayed for today's set
};

}  // namespace designer
