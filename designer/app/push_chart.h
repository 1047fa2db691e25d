// One stage's figures: how many arrangements need 0, 1, 2 ... optimal pushes as bars, with the
// worst and the mean; while a search runs, how far it has come; or why there is nothing to show.
#pragma once

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QProgressBar>
#include <QValueAxis>
#include <QWidget>
#include <cstdint>
#include <span>

namespace designer {

class PushChart : public QWidget {
  Q_OBJECT

 public:
  enum class State { NotComputed, Searching, Computed, CannotBeScrambled };

  explicit PushChart(QWidget* parent = nullptr);

  // The figures: layerSizes[d] arrangements need exactly d optimal pushes.
  void SetCounts(std::span<const std::uint64_t> layerSizes, int worst, double mean);
  // A search runs and has reached this fraction (0 to 1) of the arrangements; no figures yet.
  void SetProgress(double fraction);
  void SetNotComputed();
  // The pattern cannot be scrambled, for the reason given.
  void SetCannotBeScrambled(const QString& why);

  State CurrentState() const { return state_; }
  const QBarSet& Counts() const { return *counts_; }
  QString Caption() const { return caption_.text(); }
  // The search's progress in per cent while one runs.
  int Progress() const { return progress_.value(); }

 private:
  void ShowNothing(State state, const QString& why);

  State state_ = State::NotComputed;
  QLabel caption_;
  QChartView view_;
  QProgressBar progress_;
  // The chart owns its series and axes.
  QBarSet* counts_;
  QBarSeries* bars_;
  QBarCategoryAxis* pushAxis_;
  QValueAxis* countAxis_;
};

}  // namespace designer
