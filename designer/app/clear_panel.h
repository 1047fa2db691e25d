// The dealt scramble's shortest clear beside the board: the pushes as a list and the buttons that
// play it on the board, the push being played marked in the list. A click on a push shows the
// board after it; two buttons step one push back and on.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <cstdint>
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

 private:
  void ShowPlaying();

  ClearPlayer player_;
  SolutionList list_;
  QPushButton play_;
  QPushButton stop_;
  QPushButton restart_;
  QPushButton back_;
  QPushButton forward_;
};

}  // namespace designer
