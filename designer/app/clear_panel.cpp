/*
 * Builds the panel that plays the dealt scramble's shortest clear on the board. It has five
 * actions, each mirrored on a push button, a list of the pushes, and a player that drives the
 * board view. Every command runs its step and then ShowPlaying, which names the play action for
 * play or pause by the timer's state and enables all five commands only while the player holds a
 * clear. Picking a push in the list jumps the player to the board after that push. The player's
 * PushChanged marks the playing row in the list, and Finished refreshes the captions once playback
 * reaches its end.
 */
#include "app/clear_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace designer {

ClearPanel::ClearPanel(BoardView& board, QWidget* parent)
    : QWidget(parent),
      player_(board),
      play_(QStringLiteral("再生(&P)")),
      stop_(QStringLiteral("停止(&S)")),
      restart_(QStringLiteral("最初から(&R)")),
      back_(QStringLiteral("1手戻す(&B)")),
      forward_(QStringLiteral("1手進める(&N)")) {
  // One button plays and pauses.
  AddCommand(play_, playButton_, [this] {
    // The timer's state decides: a running clear pauses, a stopped one plays from where it stands.
    if (player_.Playing())
      player_.Pause();
    else
      player_.Play();
  });
  AddCommand(stop_, stopButton_, [this] { player_.Stop(); });
  AddCommand(restart_, restartButton_, [this] { player_.Restart(); });
  AddCommand(back_, backButton_, [this] { player_.StepBack(); });
  AddCommand(forward_, forwardButton_, [this] { player_.StepForward(); });

  // Playing above, stepping below, so that the panel stays as narrow as the pushes' words.
  auto* buttons = new QGridLayout;
  buttons->addWidget(&playButton_, 0, 0);
  buttons->addWidget(&stopButton_, 0, 1);
  buttons->addWidget(&restartButton_, 0, 2);
  buttons->addWidget(&backButton_, 1, 0);
  buttons->addWidget(&forwardButton_, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("出題の最短手順")));
  layout->addWidget(&list_, 1);
  layout->addLayout(buttons);
  // Tab reads the panel as it is laid out: the list, then the buttons row by row.
  setTabOrder(&list_, &playButton_);
  setTabOrder(&playButton_, &stopButton_);
  setTabOrder(&stopButton_, &restartButton_);
  setTabOrder(&restartButton_, &backButton_);
  setTabOrder(&backButton_, &forwardButton_);

  // A push clicked, or chosen with the keys and Enter.
  const auto showAfter = [this](QListWidgetItem* item) {
    // A list row is a zero-based push index, and the board wanted is the one after that push, so
    // clicking row 2 shows the board after 3 pushes.
    player_.ShowAfter(static_cast<std::size_t>(list_.row(item)) + 1);
    ShowPlaying();
  };
  connect(&list_, &QListWidget::itemClicked, this, showAfter);
  connect(&list_, &QListWidget::itemActivated, this, showAfter);
  connect(&player_, &ClearPlayer::PushChanged, &list_, &SolutionList::SetPlaying);
  connect(&player_, &ClearPlayer::Finished, this, &ClearPanel::ShowPlaying);
  ShowPlaying();
}

void ClearPanel::AddCommand(QAction& action, QPushButton& button, const std::function<void()>& step) {
  // The button copies the action's caption and enabled state now and on every change, so
  // ShowPlaying only has to set the actions.
  const auto show = [&action, &button] {
    button.setText(action.text());
    button.setEnabled(action.isEnabled());
  };
  show();
  connect(&action, &QAction::changed, &button, show);
  connect(&button, &QPushButton::clicked, &action, &QAction::trigger);
  // Each command refreshes the captions after its step, so the play button's caption follows the
  // timer.
  connect(&action, &QAction::triggered, this, [this, step] {
    step();
    ShowPlaying();
  });
}

void ClearPanel::Load(const game::Form1Fields& start, const std::vector<std::int16_t>& pushes) {
  list_.SetPushes(pushes);
  player_.Load(start, pushes);
  ShowPlaying();
}

void ClearPanel::ShowWithout(const QString& why) {
  player_.Unload();
  // The list is emptied first so that the reason is its only row, with no push to click.
  list_.SetPushes({});
  list_.addItem(why);
  ShowPlaying();
}

void ClearPanel::ShowPlaying() {
  play_.setText(player_.Playing() ? QStringLiteral("一時停止(&P)") : QStringLiteral("再生(&P)"));
  for (QAction* command : Commands()) command->setEnabled(player_.Loaded());
}

}  // namespace designer
