// Plays a clear on a board view with a 20 ms timer, the game's clock: play, pause, stop (back to
// the start) and restart.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/board_view.h"
#include "app/clear_playback.h"

namespace designer {

class ClearPlayer : public QObject {
  Q_OBJECT

 public:
  explicit ClearPlayer(BoardView& view, QObject* parent = nullptr);

  // A new clear: `start` are a stage's fields as its load left them, `pushes` the selector
  // positions of the clear. Shows the start, stopped.
  void Load(const game::Form1Fields& start, std::vector<std::int16_t> pushes);
  // No clear: stops, and leaves the board as it is.
  void Unload();
  bool Loaded() const { return playback_.has_value(); }

  // Plays on from where it stands; from the start again once it has finished.
  void Play();
  void Pause();
  // Stops and shows the start.
  void Stop();
  // Plays from the start.
  void Restart();
  // Pauses and shows the board after the first `pushes` pushes; one push on or back from there.
  void ShowAfter(std::size_t pushes);
  void StepForward();
  void StepBack();
  bool Playing() const { return timer_.isActive(); }

 signals:
  // The push being played or waited for changed: its index, or -1 when none.
  void PushChanged(int index);
  // The clear has been played to its end.
  void Finished();

 private:
  void Tick();
  void Show();
  void AnnouncePush();

  BoardView& view_;
  std::optional<ClearPlayback> playback_;
  QTimer timer_;
  int shownPush_ = -1;
};

}  // namespace designer
