/*
 * Shows, as bars on a logarithmic scale, how many arrangements lie at each shortest push count.
 * The chart is in one of four states: not computed, searching with a progress bar, cannot be
 * scrambled with a reason, or computed. SetCounts fills the bars, axes and caption; the other
 * setters go through ShowNothing, which empties the bars and hides the axes. The dealt push count
 * is kept across states and shown as the selected bar. An event filter on the view's viewport
 * turns tooltip events into the count and share of the bar under the pointer.
 */
#include "app/push_chart.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/chart_style.h"
#include "app/number_text.h"

namespace designer {
namespace {

constexpr int kProgressSteps = 100;
constexpr double kCountBase = 10;
// The scale starts below one so that a bar of one arrangement has a height.
constexpr double kLeastCount = 0.5;
constexpr double kBarWidth = 0.8;

// The power of ten above the most arrangements of a bar: the scale's top, a labelled line.
double ScaleTop(std::uint64_t most) {
  // For a most of 1: log 0, floor 0, top 10. For 999: log 2.99, floor 2, top 1000. For 1000: top
  // 10000. A most of 0 is taken as 1, so the log is defined.
  return std::pow(kCountBase, std::floor(std::log10(static_cast<double>(std::max<std::uint64_t>(most, 1)))) + 1);
}

}  // namespace

PushChart::PushChart(QWidget* parent)
    : QWidget(parent),
      view_(new QChart),
      counts_(new QBarSet(QStringLiteral("配置数"))),
      bars_(new QBarSeries),
      pushAxis_(new QBarCategoryAxis),
      countAxis_(new QLogValueAxis) {
  counts_->setColor(kMeanColour);
  counts_->setBorderColor(kMeanColour);
  counts_->setSelectedColor(kDealtColour);
  bars_->append(counts_);
  bars_->setBarWidth(kBarWidth);
  pushAxis_->setTitleText(QStringLiteral("最短手数"));
  countAxis_->setTitleText(QStringLiteral("配置数"));
  countAxis_->setBase(kCountBase);
  countAxis_->setLabelFormat(QStringLiteral("%.0f"));

  QChart& chart = *view_.chart();
  // The scale's labels are counts, written as every other count.
  chart.setLocale(FigureLocale());
  chart.setLocalizeNumbers(true);
  chart.addSeries(bars_);
  chart.addAxis(pushAxis_, Qt::AlignBottom);
  chart.addAxis(countAxis_, Qt::AlignLeft);
  bars_->attachAxis(pushAxis_);
  bars_->attachAxis(countAxis_);
  chart.legend()->hide();
  StyleChart(chart, font());
  // The filter goes on the viewport, since a graphics view receives its mouse and tooltip events
  // there.
  view_.viewport()->installEventFilter(this);

  caption_.setContentsMargins(4, 2, 4, 2);
  progress_.setRange(0, kProgressSteps);
  progress_.setFormat(QStringLiteral("%p%"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&caption_);
  layout->addWidget(&view_, 1);
  layout->addWidget(&progress_);
  SetNotComputed();
}

void PushChart::SetCounts(std::span<const std::uint64_t> layerSizes, int worst, double mean) {
  layers_.assign(layerSizes.begin(), layerSizes.end());
  arrangements_ = std::accumulate(layers_.begin(), layers_.end(), std::uint64_t{0});
  worst_ = worst;
  mean_ = mean;
  QList<qreal> values;
  QStringList pushes;
  for (std::size_t d = 0; d < layers_.size(); ++d) {
    values.append(static_cast<qreal>(layers_[d]));
    pushes.append(QString::number(d));
  }
  // Every old value is removed before the append, so a shorter new list leaves no stale bars
  // behind.
  counts_->remove(0, counts_->count());
  counts_->append(values);
  pushAxis_->setCategories(pushes);
  // An empty layer list counts as a most of 1, which gives a scale of 0.5 to 10.
  const std::uint64_t most = layers_.empty() ? 1 : *std::max_element(layers_.begin(), layers_.end());
  countAxis_->setRange(kLeastCount, ScaleTop(most));
  pushAxis_->setVisible(true);
  countAxis_->setVisible(true);
  progress_.hide();
  state_ = State::Computed;
  MarkDealt();
  ShowCaption();
}

void PushChart::SetDealt(std::optional<int> pushes) {
  dealt_ = pushes;
  // Before counts are shown there is no bar to mark; the value is kept, and the next SetCounts
  // marks it.
  if (state_ != State::Computed) return;
  MarkDealt();
  ShowCaption();
}

void PushChart::MarkDealt() {
  counts_->deselectAllBars();
  // A negative or out-of-range count marks no bar: a dealt count of 12 with bars 0 to 10 leaves
  // every bar deselected.
  if (dealt_ && *dealt_ >= 0 && *dealt_ < counts_->count()) counts_->selectBar(*dealt_);
}

void PushChart::ShowCaption() {
  const QString dealt = dealt_ ? QStringLiteral("　出題 %1 手（緑の棒）").arg(*dealt_) : QString();
  caption_.setText(QStringLiteral("最長 %1 手　平均 %2 手%3　（%4 通りの配置）")
                       .arg(worst_)
                       .arg(MeanText(mean_), dealt, CountText(arrangements_)));
}

void PushChart::SetProgress(double fraction) {
  // The first progress report clears what was shown and enters the searching state; later reports
  // only move the bar.
  if (state_ != State::Searching) ShowNothing(State::Searching, QStringLiteral("探索中…"));
  // A fraction of 0.374 gives 37 steps; values outside 0 to 1 are clamped first.
  progress_.setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kProgressSteps));
  progress_.show();
}

void PushChart::SetNotComputed() { ShowNothing(State::NotComputed, QStringLiteral("未計算")); }

void PushChart::SetCannotBeScrambled(const QString& why) { ShowNothing(State::CannotBeScrambled, why); }

void PushChart::ShowNothing(State state, const QString& why) {
  layers_.clear();
  counts_->remove(0, counts_->count());
  pushAxis_->clear();
  // No axes without bars: an empty scale says nothing.
  pushAxis_->setVisible(false);
  countAxis_->setVisible(false);
  caption_.setText(why);
  progress_.hide();
  progress_.setValue(0);
  state_ = state;
}

std::optional<int> PushChart::BarAt(QPoint point) const {
  QChart& chart = *view_.chart();
  // Converts the point from view to scene to chart coordinates, the coordinates where plotArea and
  // mapToValue work.
  const QPointF at = chart.mapFromScene(view_.mapToScene(point));
  if (layers_.empty() || !chart.plotArea().contains(at)) return std::nullopt;
  // Categories lie at 0, 1, 2 ... along the axis: a bar's column is half a step either side.
  const int pushes = static_cast<int>(std::lround(chart.mapToValue(at, bars_).x()));
  if (pushes < 0 || static_cast<std::size_t>(pushes) >= layers_.size()) return std::nullopt;
  return pushes;
}

QString PushChart::BarTip(int pushes) const {
  const std::uint64_t count = layers_[static_cast<std::size_t>(pushes)];
  QString tip =
      QStringLiteral("%1 手: %2 通り（%3）").arg(pushes).arg(CountText(count), ShareText(count, arrangements_));
  // Comparing an empty optional with an int gives false, so nothing is added when no scramble is
  // dealt.
  if (dealt_ == pushes) tip += QStringLiteral("\n出題の配置はここ");
  return tip;
}

bool PushChart::eventFilter(QObject* watched, QEvent* event) {
  // The type first: while the chart is destroyed, its view is asked no more.
  if (event->type() != QEvent::ToolTip || watched != view_.viewport()) return QWidget::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (const std::optional<int> pushes = BarAt(help->pos()))
    QToolTip::showText(help->globalPos(), BarTip(*pushes), view_.viewport());
  else
    QToolTip::hideText();
  // Every tooltip event on the viewport is consumed, so the view shows no tip of its own; away
  // from the bars, the tip is hidden.
  return true;
}

}  // namespace designer
