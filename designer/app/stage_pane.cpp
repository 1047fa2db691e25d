/*
 * Lays out the stage's widgets and wires its own StageSearch. Found clears are cached by goal and
 * dealt arrangement, and figures go to the chart and out through Measured. Show records the
 * request being shown and redraws the title and board. It fills the chart and clear panel from the
 * set or the cache, and starts a search only for what is still missing. A result for a request
 * that is no longer current is still cached or forwarded, but not drawn.
 */
#include "app/stage_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/stage_fields.h"
#include "app/still_tears.h"
#include "gameplay/board.h"
#include "model/messages.h"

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
  auto* titleRow = new QHBoxLayout;
  auto* titleLabel = new QLabel(QStringLiteral("タイトル(&T):"));
  titleLabel->setBuddy(&title_);
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(&title_, 1);
  title_.setValidator(new TextFaultValidator(&LineTextFault, &title_));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(titleRow);
  layout->addLayout(top);
  layout->addWidget(&chart_, 1);
  // Tab goes from the title to the board and what acts on it; the chart is for the eye alone.
  setTabOrder(&title_, &board_);
  setTabOrder(&board_, &showDealt_);
  setTabOrder(&showDealt_, &clear_.List());
  // None of the chart's child widgets takes focus, so Tab passes the chart by.
  for (QWidget* part : chart_.findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
  showDealt_.setToolTip(QStringLiteral("盤面に、新しく始めたゲームがこのステージで出す駒の配置を重ねて表示します。"));
  chart_.setToolTip(QStringLiteral(
      "この図案のすべての配置を、揃えるのに要る最少手数ごとに数えた棒グラフ。最長手数と平均手数も示します。"));

  connect(&board_, &BoardView::CellToggled, this, &StagePane::CellToggled);
  connect(&title_, &QLineEdit::editingFinished, this, [this] {
    // Focus leaving the field ends its editing too: only typing is an edit.
    if (stage_ < 0 || !title_.isModified()) return;
    title_.setModified(false);
    emit TitleEdited(stage_, title_.text());
  });
  connect(&showDealt_, &QCheckBox::toggled, this, &StagePane::ShowDrawing);
  connect(&search_, &StageSearch::Progress, this, [this](double fraction) {
    // Progress is drawn only while the chart is in its searching state, so a late report cannot
    // replace figures or a message.
    if (chart_.CurrentState() == PushChart::State::Searching) chart_.SetProgress(fraction);
  });
  connect(&search_, &StageSearch::Measured, this, [this](const FiguresRequest& m, const search::Difficulty& d) {
    ShowMeasured(m, d);
    emit Measured(m, d);
  });
  connect(&search_, &StageSearch::PushesFound, this,
          [this](const FiguresRequest& m, const std::vector<std::int16_t>& p) {
            // The clear is cached even when another stage is now shown, so returning to this
            // pattern shows it at once.
            clears_.insert(KeyOf(m), p);
            if (IsCurrent(m)) ShowPushes(p);
          });
  ShowNone();
}

bool StagePane::IsCurrent(const FiguresRequest& m) const {
  // The shown request is matched by goal and dealt arrangement, not by stage index.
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
  // While the clear plays, the board shows the moving pieces, so the drawing is not put back.
  if (clear_.Player().Playing()) return;
  // Pieces of 0 leave only the goal cells on the board.
  board_.SetFields(Fields(current_ && showDealt_.isChecked() ? current_->from : 0));
}

void StagePane::ShowPushes(const std::vector<std::int16_t>& pushes) {
  // Needs current_ to be set. Both callers ensure that: Show sets it, and PushesFound reaches here
  // only for the current request.
  clear_.Load(Fields(current_->from), pushes);
  ShowDrawing();
}

void StagePane::Show(const StageSet& set, int index) {
  // Index 2 of a 10-stage set is drawn as stage 3 of 10.
  Show(set, index, {set.Goal(index), set.Dealt(index)}, index + 1, set.Count());
}

void StagePane::ShowAsFirst(const StageSet& set, int index) {
  Show(set, index, {set.Goal(index), set.DealtAsFirst(index)}, 1, 1);
}

void StagePane::Show(const StageSet& set, int index, const FiguresRequest& measurement, int number, int count) {
  current_ = measurement;
  stage_ = index;
  stageNo_ = static_cast<std::int16_t>(number);
  stageCount_ = static_cast<std::int16_t>(count);
  // A stage dealt already in its goal arrangement cannot be scrambled.
  scramblable_ = measurement.from != measurement.goal;
  title_.setEnabled(true);
  title_.setText(QString::fromStdString(set.Title(index)));
  // The player is stopped first; otherwise ShowDrawing would return early and leave the old board.
  clear_.Player().Stop();
  ShowDrawing();

  const Figures* figures = set.FiguresOf(index);
  // Counted as measured only when the set has both the figures and the dealt arrangement's
  // shortest clear.
  const bool measured = figures != nullptr && set.ShortestFrom(measurement).has_value();
  const QString unscramblable = QString::fromStdString(CannotScrambleText());
  // The chart shows the reason when the stage cannot be scrambled, the counts when the set has
  // them, and the searching state otherwise.
  if (!scramblable_)
    chart_.SetCannotBeScrambled(unscramblable);
  else if (figures != nullptr)
    chart_.SetCounts(figures->layerSizes, figures->worst, figures->mean);
  else
    chart_.SetProgress(0);
  chart_.SetDealt(set.DealtShortest(index));

  const auto clear = clears_.constFind(KeyOf(measurement));
  // A stage that cannot be scrambled counts as cleared, so no clear is searched for.
  const bool cleared = clear != clears_.cend() || !scramblable_;
  if (!scramblable_)
    clear_.ShowWithout(unscramblable);
  else if (clear != clears_.cend())
    ShowPushes(*clear);
  else
    clear_.ShowWithout(kSearching);

  // When nothing is missing, any search is stopped and nothing new starts.
  if (measured && cleared) return search_.Stop();
  const std::optional<FiguresRequest> running = search_.Running();
  // A search already running for this same request is left alone. Otherwise a new one starts, told
  // whether figures and a clear are still lacking.
  if (!running || !IsCurrent(*running)) search_.Start(measurement, !measured, !cleared);
}

void StagePane::ShowNone() {
  // The search is stopped first so that no result lands on the empty pane. A stage_ of -1 makes
  // title edits be ignored.
  search_.Stop();
  current_.reset();
  stage_ = -1;
  title_.clear();
  title_.setEnabled(false);
  stageNo_ = 0;
  stageCount_ = 0;
  clear_.ShowWithout(QString());
  board_.SetFields(Fields(0));
  chart_.SetNotComputed();
}

void StagePane::ShowMeasured(const FiguresRequest& measurement, const search::Difficulty& difficulty) {
  // For a stage that cannot be scrambled the chart keeps its reason.
  if (!IsCurrent(measurement) || !scramblable_) return;
  // Counts already shown are kept, but the dealt bar is always updated, since figures measured
  // elsewhere may carry it.
  if (chart_.CurrentState() != PushChart::State::Computed)
    chart_.SetCounts(difficulty.layerSizes, difficulty.worst, difficulty.mean);
  chart_.SetDealt(difficulty.from);
}

}  // namespace designer
