// One stage of the set: its title, which the user types; its board, on which a click or the
// keyboard asks for a goal cell to be toggled; its figures with the bar chart of pushes; and its dealt scramble's
// shortest clear to play on the board. What the set has not measured yet is searched for on a thread of the pane's own,
// a newer stage or pattern stopping the older search.
//
// While a stage is drawn the board shows its goal cells alone, or with the pieces as a fresh start
// deals them when asked; playing the clear shows the pieces as they move.
#pragma once

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/board_view.h"
#include "app/clear_panel.h"
#include "app/push_chart.h"
#include "app/stage_search.h"
#include "model/stage_set.h"

namespace designer {

class StagePane : public QWidget {
  Q_OBJECT

 public:
  // The stage's figures come from the atlas when it holds them; it outlives the pane.
  explicit StagePane(const search::Atlas* atlas = nullptr, QWidget* parent = nullptr);

  // Shows stage `index` of the set and searches for what the set lacks of it.
  void Show(const StageSet& set, int index);
  // The same, as the game deals the stage when it stands first (as it is played alone).
  void ShowAsFirst(const StageSet& set, int index);
  // Shows no stage.
  void ShowNone();
  // Figures measured elsewhere: shown if they are the stage's.
  void ShowMeasured(const FiguresRequest& measurement, const search::Difficulty& difficulty);
  // What the pane's own search is measuring, if it runs.
  std::optional<FiguresRequest> Searching() const { return search_.Running(); }

  BoardView& Board() { return board_; }
  PushChart& Chart() { return chart_; }
  ClearPanel& Clear() { return clear_; }
  QCheckBox& ShowDealt() { return showDealt_; }
  QLineEdit& Title() { return title_; }

 signals:
  void CellToggled(int row, int column);
  // The title typed for stage `stage` (an index), once its typing ends.
  void TitleEdited(int stage, const QString& title);
  // The pane's search measured these figures, for the set to keep.
  void Measured(const designer::FiguresRequest& measurement, const search::Difficulty& difficulty);

 private:
  // Shows the stage dealt this way, as stage `number` of `count`.
  void Show(const StageSet& set, int index, const FiguresRequest& measurement, int number, int count);
  bool IsCurrent(const FiguresRequest& measurement) const;
  // The stage's fields with these pieces on the board.
  game::Form1Fields Fields(search::BoardBits pieces) const;
  // The board while drawing: the goal cells, with the dealt pieces when asked.
  void ShowDrawing();
  void ShowPushes(const std::vector<std::int16_t>& pushes);

  QLineEdit title_;
  BoardView board_;
  QCheckBox showDealt_;
  ClearPanel clear_;
  PushChart chart_;
  StageSearch search_;

  std::optional<FiguresRequest> current_;  // the stage's goal and dealt arrangement
  int stage_ = -1;                         // the index of the stage shown
  std::int16_t stageNo_ = 0;
  std::int16_t stageCount_ = 0;
  bool scramblable_ = false;
  // The shortest clears found, by goal and dealt arrangement: a stage drawn back to a pattern it
  // had shows its clear again at once.
  QHash<quint64, std::vector<std::int16_t>> clears_;
};

}  // namespace designer
