#include "app/push_chart.h"

#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/chart_style.h"

namespace designer {
namespace {

constexpr int kProgressSteps = 100;

}  // namespace

PushChart::PushChart(QWidget* parent)
    : QWidget(parent),
      view_(new QChart),
      counts_(new QBarSet(QStringLiteral("配置数"))),
      bars_(new QBarSeries),
      pushAxis_(new QBarCategoryAxis),
      countAxis_(new QValueAxis) {
  counts_->setColor(kMeanColour);
  counts_->setBorderColor(kMeanColour);
  bars_->append(counts_);
  bars_->setBarWidth(0.8);
  pushAxis_->setTitleText(QStringLiteral("最短手数"));
  countAxis_->setTitleText(QStringLiteral("配置数"));
  countAxis_->setLabelFormat(QStringLiteral("%i"));

  QChart& chart = *view_.chart();
  chart.addSeries(bars_);
  chart.addAxis(pushAxis_, Qt::AlignBottom);
  chart.addAxis(countAxis_, Qt::AlignLeft);
  bars_->attachAxis(pushAxis_);
  bars_->attachAxis(countAxis_);
  chart.legend()->hide();
  StyleChart(chart, font());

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
  QList<qreal> values;
  QStringList pushes;
  for (std::size_t d = 0; d < layerSizes.size(); ++d) {
    values.append(static_cast<qreal>(layerSizes[d]));
    pushes.append(QString::number(d));
  }
  counts_->remove(0, counts_->count());
  counts_->append(values);
  pushAxis_->setCategories(pushes);
  const qreal most = values.isEmpty() ? 1 : *std::max_element(values.begin(), values.end());
  countAxis_->setRange(0, most);
  countAxis_->applyNiceNumbers();
  pushAxis_->setVisible(true);
  countAxis_->setVisible(true);
  const std::uint64_t arrangements = std::accumulate(layerSizes.begin(), layerSizes.end(), std::uint64_t{0});
  caption_.setText(QStringLiteral("最長 %1 手　平均 %2 手　（%3 通りの配置）")
                       .arg(worst)
                       .arg(mean, 0, 'f', 2)
                       .arg(QLocale(QLocale::Japanese).toString(static_cast<qulonglong>(arrangements))));
  progress_.hide();
  state_ = State::Computed;
}

void PushChart::SetProgress(double fraction) {
  if (state_ != State::Searching) ShowNothing(State::Searching, QStringLiteral("探索中…"));
  progress_.setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kProgressSteps));
  progress_.show();
}

void PushChart::SetNotComputed() { ShowNothing(State::NotComputed, QStringLiteral("未計算")); }

void PushChart::SetCannotBeScrambled(const QString& why) { ShowNothing(State::CannotBeScrambled, why); }

void PushChart::ShowNothing(State state, const QString& why) {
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

}  // namespace designer
