// A stage set's difficulty along the stage number: the worst and the mean optimal pushes as two
// lines, the shortest clear of the scramble a fresh start deals as points, the selected stage
// marked, and the number of stages not measured yet as the title. Figures fill in as they are computed: one stage's
// change is stored at once and drawn with the others that come in the same moment.
#pragma once

#include <QChartView>
#include <QLineSeries>
#include <QTimer>
#include <QValueAxis>
#include <optional>
#include <vector>

namespace designer {

// One stage's figures; any may be missing (not computed yet, or the stage cannot be scrambled).
struct StageFigures {
  std::optional<int> worst;
  std::optional<double> mean;
  std::optional<int> dealt;  // the dealt scramble's shortest clear
  bool operator==(const StageFigures&) const = default;
};

class DifficultyPlot : public QChartView {
  Q_OBJECT

 public:
  explicit DifficultyPlot(QWidget* parent = nullptr);

  // The whole set: stage n's figures at index n - 1. Drawn at once.
  void SetStages(std::vector<StageFigures> stages);
  // One stage's figures (stage from 1), drawn with the next batch.
  void SetStage(int stage, const StageFigures& figures);
  // Draws the figures that changed since the last drawing now rather than with the next batch.
  void ApplyPendingUpdates();
  // The stage marked, or none.
  void SetSelectedStage(std::optional<int> stage);

  // The stage of the point drawn nearest to a point of the view, if one lies close enough.
  std::optional<int> StageAt(QPoint point) const;

  const QLineSeries& WorstSeries() const { return *worst_; }
  const QLineSeries& MeanSeries() const { return *mean_; }
  const QLineSeries& DealtSeries() const { return *dealt_; }

 signals:
  void StageClicked(int stage);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Redraw();
  // Labelled ticks as close as the plot's size lets their labels stand.
  void FitTicks();
  void PlaceMarker();

  std::vector<StageFigures> stages_;
  std::optional<int> selected_;
  // The chart owns its series and axes.
  QLineSeries* worst_;
  QLineSeries* mean_;
  // Points alone: a line series without its line, its points drawn as images, paints many points
  // far faster than a scatter series.
  QLineSeries* dealt_;
  QLineSeries* marker_;
  QValueAxis* stageAxis_;
  QValueAxis* pushAxis_;
  QTimer batch_;
};

}  // namespace designer
