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
  // Playing above, stepping below, so that the panel stays as narrow as the pushes' words.
  auto* buttons = new QGridLayout;
  buttons->addWidget(&play_, 0, 0);
  buttons->addWidget(&stop_, 0, 1);
  buttons->addWidget(&restart_, 0, 2);
  buttons->addWidget(&back_, 1, 0);
  buttons->addWidget(&forward_, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("出題の最短手順")));
  layout->addWidget(&list_, 1);
  layout->addLayout(buttons);
  // Tab reads the panel as it is laid out: the list, then the buttons row by row.
  setTabOrder(&list_, &play_);
  setTabOrder(&play_, &stop_);
  setTabOrder(&stop_, &restart_);
  setTabOrder(&restart_, &back_);
  setTabOrder(&back_, &forward_);

  // One button plays and pauses.
  connect(&play_, &QPushButton::clicked, this, [this] {
    if (player_.Playing())
      player_.Pause();
    else
      player_.Play();
    ShowPlaying();
  });
  connect(&stop_, &QPushButton::clicked, this, [this] {
    player_.Stop();
    ShowPlaying();
  });
  connect(&restart_, &QPushButton::clicked, this, [this] {
    player_.Restart();
    ShowPlaying();
  });
  connect(&back_, &QPushButton::clicked, this, [this] {
    player_.StepBack();
    ShowPlaying();
  });
  connect(&forward_, &QPushButton::clicked, this, [this] {
    player_.StepForward();
    ShowPlaying();
  });
  connect(&list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    player_.ShowAfter(static_cast<std::size_t>(list_.row(item)) + 1);
    ShowPlaying();
  });
  connect(&player_, &ClearPlayer::PushChanged, &list_, &SolutionList::SetPlaying);
  connect(&player_, &ClearPlayer::Finished, this, &ClearPanel::ShowPlaying);
  ShowPlaying();
}

void ClearPanel::Load(const game::Form1Fields& start, const std::vector<std::int16_t>& pushes) {
  list_.SetPushes(pushes);
  player_.Load(start, pushes);
  ShowPlaying();
}

void ClearPanel::ShowWithout(const QString& why) {
  player_.Unload();
  list_.SetPushes({});
  list_.addItem(why);
  ShowPlaying();
}

void ClearPanel::ShowPlaying() {
  play_.setText(player_.Playing() ? QStringLiteral("一時停止(&P)") : QStringLiteral("再生(&P)"));
  for (QPushButton* button : {&play_, &stop_, &restart_, &back_, &forward_}) button->setEnabled(player_.Loaded());
}

}  // namespace designer
