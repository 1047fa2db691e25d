// One stage's figures: how many arrangements need 0, 1, 2 ... optimal pushes as bars on a scale of
// powers of ten, so that a bar of one arrangement stands beside bars of millions, the dealt
// scramble's bar in its own colour, with the worst and the mean; a bar's figures as its tip; while
// a search runs, how far it has come; or why there is nothing to show.
#pragma once

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QLogValueAxis>
#include <QProgressBar>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace designer {

class PushChart : public QWidget {
  Q_OBJECT

 public:
  enum class State { NotComputed, Searching, Computed, CannotBeScrambled };

  explicit PushChart(QWidget* parent = nullptr);

  // The figures: layerSizes[d] arrangements need exactly d optimal pushes.
  void SetCounts(std::span<const std::uint64_t> layerSizes, int worst, double mean);
  // The pushes the dealt scramble needs, if known: its bar is marked whenever figures are shown.
  void SetDealt(std::optional<int> pushes);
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
  QChartView& View() { return view_; }

 protected:
  // The tip of the bar under the pointer in the chart's view.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowNothing(State state, const QString& why);
  void ShowCaption();
  void MarkDealt();
  // The bar whose column holds a point of the view, if any.
  std::optional<int> BarAt(QPoint point) const;
  QString BarTip(int pushes) const;

  State state_ = State::NotComputed;
  std::vector<std::uint64_t> layers_;
  std::uint64_t arrangements_ = 0;
  int worst_ = 0;
  double mean_ = 0;
  std::optional<int> dealt_;
  QLabel caption_;
  QChartView view_;
  QProgressBar progress_;
  // The chart owns its series and axes.
  QBarSet* counts_;
  QBarSeries* bars_;
  QBarCategoryAxis* pushAxis_;
  QLogValueAxis* countAxis_;
};

}  // namespace designer
