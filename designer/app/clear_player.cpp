/*
 * Drives a ClearPlayback from a precise timer at the game's tick interval and draws each changed
 * frame on the board view. Every entry point except Tick stops the timer or starts it anew itself.
 * Show and AnnouncePush keep the view and the PushChanged signal in step with the playback, and
 * shownPush_ holds the last index announced, so that the signal fires only when the index changes.
 */
#include "app/clear_player.h"

#include "gameplay/clock.h"

namespace designer {

ClearPlayer::ClearPlayer(BoardView& view, QObject* parent) : QObject(parent), view_(view) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(game::kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &ClearPlayer::Tick);
}

void ClearPlayer::Load(const game::Form1Fields& start, std::vector<std::int16_t> pushes) {
  timer_.stop();
  playback_.emplace(start, std::move(pushes));
  // The new clear's first push is announced even when its index equals the old one.
  shownPush_ = -1;
  Show();
}

void ClearPlayer::Unload() {
  timer_.stop();
  playback_.reset();
  if (shownPush_ != -1) emit PushChanged(shownPush_ = -1);
}

void ClearPlayer::Play() {
  if (!playback_) return;
  if (playback_->Finished()) playback_->Restart();
  Show();
  timer_.start();
}

void ClearPlayer::Pause() { timer_.stop(); }

void ClearPlayer::Stop() {
  timer_.stop();
  if (!playback_) return;
  playback_->Restart();
  Show();
}

void ClearPlayer::Restart() {
  Stop();
  Play();
}

void ClearPlayer::ShowAfter(std::size_t pushes) {
  if (!playback_) return;
  timer_.stop();
  playback_->ShowAfter(pushes);
  Show();
}

void ClearPlayer::StepForward() {
  if (playback_) ShowAfter(playback_->Done() + 1);
}

void ClearPlayer::StepBack() {
  // The check keeps the unsigned count from wrapping below zero on the first push.
  if (playback_ && playback_->Done() > 0) ShowAfter(playback_->Done() - 1);
}

void ClearPlayer::Tick() {
  // The timer runs only after Play found a clear, and Unload stops it before dropping one.
  if (playback_->Tick() != ClearPlayback::Frame::None) view_.SetFields(playback_->Fields());
  AnnouncePush();
  if (playback_->Finished()) {
    timer_.stop();
    emit Finished();
  }
}

void ClearPlayer::Show() {
  view_.SetFields(playback_->Fields());
  AnnouncePush();
}

void ClearPlayer::AnnouncePush() {
  const std::optional<std::size_t> current = playback_->CurrentPush();
  const int push = current ? static_cast<int>(*current) : -1;
  if (push != shownPush_) emit PushChanged(shownPush_ = push);
}

}  // namespace designer
