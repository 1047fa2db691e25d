// The dealt scramble's shortest clear beside the board: the pushes as a list and the buttons that
// play it on the board, the push being played marked in the list. A click on a push, or Enter on
// the one the keys moved to, shows the board after it; two buttons step one push back and on. Each button is a view of
// one command, which a menu can hold too.
#pragma once

#include <QAction>
#include <QList>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/board_view.h"
#include "app/clear_player.h"
#include "app/solution_list.h"

namespace designer {

class ClearPanel : public QWidget {
  Q_OBJECT

 public:
  ClearPanel(BoardView& board, QWidget* parent = nullptr);

  // `start`: the stage's fields as its load left them, with the dealt scramble; `pushes`: the
  // selector positions of its shortest clear. Shows the scramble on the board, stopped.
  void Load(const game::Form1Fields& start, const std::vector<std::int16_t>& pushes);
  // No clear to play, and why (still searching, nothing to clear); the board is left as it is.
  void ShowWithout(const QString& why);

  ClearPlayer& Player() { return player_; }
  SolutionList& List() { return list_; }
  // Play or pause, stop, restart, one push back, one push on: what the buttons do, for a menu.
  QList<QAction*> Commands() { return {&play_, &stop_, &restart_, &back_, &forward_}; }

 private:
  void ShowPlaying();
  // The command `action` does, `button` shows: its caption, whether it can be used, a click on it.
  void AddCommand(QAction& action, QPushButton& button, const std::function<void()>& step);

  ClearPlayer player_;
  SolutionList list_;
  QAction play_;
  QAction stop_;
  QAction restart_;
  QAction back_;
  QAction forward_;
  QPushButton playButton_;
  QPushButton stopButton_;
  QPushButton restartButton_;
  QPushButton backButton_;
  QPushButton forwardButton_;
};

}  // namespace designer
