// A stage set's difficulty along the stage number: the worst and the mean optimal pushes as two
// lines, broken where a stage is not measured yet, the shortest clear of the scramble a fresh start
// deals as points, the selected stage marked, and the number of stages not measured yet as the
// title. Figures fill in as they are computed: one stage's change is stored at once and drawn with
// the others that come in the same moment.
//
// A point's figures show as its tip, and a click on it picks its stage. The stages in view zoom
// with the wheel (around the pointer) or + and -, move with a drag, the arrow keys or the wheel
// with Shift, and Home or 0 shows the whole set again.
#pragma once

#include <QChartView>
#include <QLineSeries>
#include <QTimer>
#include <QValueAxis>
#include <optional>
#include <vector>

#include "app/plot_marks.h"
#include "app/stage_figures.h"

namespace designer {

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
  // Shows the stages from `from` to `to` (stage numbers, a point of the axis each), kept within the
  // set and at least a few stages wide.
  void ShowStages(double from, double to);
  void ShowWholeSet();

  // The stage of the point drawn nearest to a point of the view, if one lies close enough.
  std::optional<int> StageAt(QPoint point) const;
  // The figures the plot holds, as drawn once the pending updates are.
  const std::vector<StageFigures>& Stages() const { return stages_; }

 signals:
  void StageClicked(int stage);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  void Redraw();
  // Labelled ticks as close as the plot's size lets their labels stand.
  void FitTicks();
  void PlaceMarker();
  // The shown stages grown by `factor` (below 1: zoomed in) around `stage`, which stays in place.
  void ZoomAround(double stage, double factor);
  void MoveBy(double stages);
  // The stage at a horizontal position of the view, by the stage axis.
  double StageAtX(double x) const;
  QString TipOf(int stage) const;

  std::vector<StageFigures> stages_;
  std::optional<int> selected_;
  // The stages in view, or the whole set.
  std::optional<std::pair<double, double>> shown_;
  // A left button held: where it went down and the stages then in view; a drag once it moves far
  // enough, a click otherwise.
  std::optional<QPoint> pressedAt_;
  std::pair<double, double> pressedShown_;
  bool dragging_ = false;
  PlotMarks marks_;
  // The chart owns its series and axes. The figures' series hold no points: the plot draws them
  // (marks_), and the series give the legend its entries.
  QLineSeries* worst_;
  QLineSeries* mean_;
  QLineSeries* dealt_;
  QLineSeries* marker_;
  QValueAxis* stageAxis_;
  QValueAxis* pushAxis_;
  QTimer batch_;
};

}  // namespace designer
