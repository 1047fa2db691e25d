// The record rule, shared by the stage-clear dialog and the stage checker: a clear beats a stage's
// stored best only with fewer moves; as many moves as the record holds is no new record.
#pragma once

namespace game {

constexpr bool BeatsRecord(int moves, int storedBest) { return moves < storedBest; }

}  // namespace game
