#include "app/clear_playback.h"

#include <algorithm>

#include "app/still_tears.h"
#include "gameplay/player_input.h"
#include "gameplay/slide.h"

namespace designer {

ClearPlayback::ClearPlayback(const game::Form1Fields& start, std::vector<std::int16_t> pushes)
    : start_(start), pushes_(std::move(pushes)) {
  Restart();
}

void ClearPlayback::Restart() {
  fields_ = start_;
  SettleTears(fields_);
  next_ = 0;
  rest_ = kPauseTicks;
}

void ClearPlayback::ShowAfter(std::size_t pushes) {
  Restart();
  const std::size_t last = std::min(pushes, pushes_.size());
  while (next_ < last) {
    fields_.CursorPos = pushes_[next_];
    if (!game::KeyDown(fields_, game::kKeySpace)) break;
    while (fields_.SlideLine != game::kNoSlide) game::AdvanceSlide(fields_);
    ++next_;
  }
  SettleTears(fields_);
}

std::optional<std::size_t> ClearPlayback::CurrentPush() const {
  if (next_ >= pushes_.size()) return std::nullopt;
  return next_;
}

ClearPlayback::Frame ClearPlayback::Tick() {
  // While a slide runs, every tick draws its next step, as the game's clock does.
  if (fields_.SlideLine != game::kNoSlide) {
    game::AdvanceSlide(fields_);
    if (fields_.SlideLine == game::kNoSlide) {
      SettleTears(fields_);
      ++next_;
      rest_ = kPauseTicks;
    }
    return Frame::Slide;
  }
  if (Finished()) return Frame::None;
  if (rest_ > 0) {
    --rest_;
    return Frame::None;
  }
  const std::int16_t lane = pushes_[next_];
  if (fields_.CursorPos != lane) {
    fields_.CursorPos = lane;
    rest_ = kAimTicks;
    return Frame::Selector;
  }
  // The key's own refresh draws the first step at once.
  if (!game::KeyDown(fields_, game::kKeySpace)) {
    next_ = pushes_.size();  // a solved board takes no push
    return Frame::None;
  }
  game::AdvanceSlide(fields_);
  return Frame::Slide;
}

}  // namespace designer
