#include "app/stage_pane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/still_tears.h"
#include "gameplay/board.h"

namespace designer {
namespace {

const QString kSearching = QStringLiteral("探索中…");

}  // namespace

StagePane::StagePane(const search::Atlas* atlas, QWidget* parent)
    : QWidget(parent), showDealt_(QStringLiteral("出題の配置を表示(&D)")), clear_(board_), search_(atlas) {
  auto* boardColumn = new QVBoxLayout;
  boardColumn->addWidget(&board_);
  boardColumn->addWidget(&showDealt_);
  boardColumn->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(boardColumn);
  top->addWidget(&clear_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(&chart_, 1);

  connect(&board_, &BoardView::CellToggled, this, &StagePane::CellToggled);
  connect(&showDealt_, &QCheckBox::toggled, this, &StagePane::ShowDrawing);
  connect(&search_, &StageSearch::Progress, this, [this](double fraction) {
    if (chart_.CurrentState() == PushChart::State::Searching) chart_.SetProgress(fraction);
  });
  connect(&search_, &StageSearch::Measured, this, [this](const Measurement& m, const search::Difficulty& d) {
    ShowMeasured(m, d);
    emit Measured(m, d);
  });
  connect(&search_, &StageSearch::PushesFound, this, [this](const Measurement& m, const std::vector<std::int16_t>& p) {
    clears_.insert(KeyOf(m), p);
    if (IsCurrent(m)) ShowPushes(p);
  });
  ShowNone();
}

bool StagePane::IsCurrent(const Measurement& m) const {
  return current_ && current_->goal == m.goal && current_->from == m.from;
}

game::Form1Fields StagePane::Fields(search::BoardBits pieces) const {
  game::Form1Fields fields;
  game::ResetBoard(fields);
  fields.StageNo = stageNo_;
  fields.StageCount = stageCount_;
  if (current_) fields.GoalCells = search::GridOf(current_->goal);
  fields.BoardCells = search::GridOf(pieces);
  SettleTears(fields);
  return fields;
}

void StagePane::ShowDrawing() {
  if (clear_.Player().Playing()) return;
  board_.SetFields(Fields(current_ && showDealt_.isChecked() ? current_->from : 0));
}

void StagePane::ShowPushes(const std::vector<std::int16_t>& pushes) {
  clear_.Load(Fields(current_->from), pushes);
  ShowDrawing();
}

void StagePane::Show(const StageSet& set, int index) {
  const Measurement measurement{set.Goal(index), set.Dealt(index)};
  current_ = measurement;
  stageNo_ = static_cast<std::int16_t>(index + 1);
  stageCount_ = static_cast<std::int16_t>(set.Count());
  scramblable_ = set.Scramblable(index);
  clear_.Player().Stop();
  ShowDrawing();

  const Figures* figures = set.FiguresOf(index);
  const bool measured = figures != nullptr && set.DealtShortest(index).has_value();
  if (!scramblable_)
    chart_.SetCannotBeScrambled();
  else if (figures != nullptr)
    chart_.SetCounts(figures->layerSizes, figures->worst, figures->mean);
  else
    chart_.SetProgress(0);

  const auto clear = clears_.constFind(KeyOf(measurement));
  const bool cleared = clear != clears_.cend() || !scramblable_;
  if (!scramblable_)
    clear_.ShowWithout(QStringLiteral("崩せないステージです"));
  else if (clear != clears_.cend())
    ShowPushes(*clear);
  else
    clear_.ShowWithout(kSearching);

  if (measured && cleared) return search_.Stop();
  const std::optional<Measurement> running = search_.Running();
  if (!running || !IsCurrent(*running)) search_.Start(measurement, !measured, !cleared);
}

void StagePane::ShowNone() {
  search_.Stop();
  current_.reset();
  stageNo_ = 0;
  stageCount_ = 0;
  clear_.ShowWithout(QString());
  board_.SetFields(Fields(0));
  chart_.SetNotComputed();
}

void StagePane::ShowMeasured(const Measurement& measurement, const search::Difficulty& difficulty) {
  if (!IsCurrent(measurement) || !scramblable_ || chart_.CurrentState() == PushChart::State::Computed) return;
  chart_.SetCounts(difficulty.layerSizes, difficulty.worst, difficulty.mean);
}

}  // namespace designer
