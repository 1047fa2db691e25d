// A clear played on a stage's board as the game animates it, one 20 ms tick at a time: before
// each push a pause, then the selector steps to the push's lane, and after a shorter pause the push
// goes as the Space key sends it, drawn at once and then on each of the next ticks until it
// commits. Plain C++ driven by ticks, so that a window's timer or a test can drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/form1_fields.h"

namespace designer {

class ClearPlayback {
 public:
  // What a tick changed in the scene.
  enum class Frame { None, Selector, Slide };

  // Ticks of rest before the selector moves, and after it moved before the push.
  static constexpr int kPauseTicks = 15;
  static constexpr int kAimTicks = 10;

  // `start`: a stage's fields with the arrangement to clear; `pushes`: selector positions in order.
  ClearPlayback(const game::Form1Fields& start, std::vector<std::int16_t> pushes);

  Frame Tick();
  // Back to the start, as if just made.
  void Restart();
  // The board after the first `pushes` pushes (at most all of them), each made as the game makes
  // it, with the selector where the last one went and the next push waiting its pause.
  void ShowAfter(std::size_t pushes);
  // How many pushes have been committed.
  std::size_t Done() const { return next_; }
  std::size_t Count() const { return pushes_.size(); }

  const game::Form1Fields& Fields() const { return fields_; }
  // The push being played or waited for, as an index into the pushes; none once all are played.
  std::optional<std::size_t> CurrentPush() const;
  bool Finished() const { return !CurrentPush(); }

 private:
  game::Form1Fields start_;
  std::vector<std::int16_t> pushes_;
  game::Form1Fields fields_;
  std::size_t next_ = 0;  // the first push not yet committed
  int rest_ = 0;          // ticks to wait before the next step
};

}  // namespace designer
