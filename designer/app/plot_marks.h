// The difficulty plot's marks of its stages, drawn over a chart's plot area by its axes: the worst
// and the mean as lines broken wherever a stage lacks the figure (a line across such a stage would
// claim a figure it has not), a figure whose neighbours both lack theirs as a dot of its own, and
// the dealt scramble's shortest clear as dots.
#pragma once

#include <QChart>
#include <QImage>
#include <QPainter>
#include <vector>

#include "app/stage_figures.h"

namespace designer {

class PlotMarks {
 public:
  PlotMarks();

  // Up to kMostMarkedStages stages in view, lines are thicker and each point is marked too, so that
  // every stage's figures show; beyond, lines one pixel wide paint several times faster (a wider
  // line is stroked as an outline and filled).
  static constexpr std::size_t kMostMarkedStages = 300;

  // Draws the stages that lie in `chart`'s plot area (stage n's figures at index n - 1), on a
  // painter in the chart's coordinates, clipped to the plot area.
  void Draw(QPainter& painter, QChart& chart, const std::vector<StageFigures>& stages) const;

 private:
  // A figure's line and its dot, for every point where all are marked and for a point alone.
  struct Look {
    QPen line;
    QImage dot;
  };

  // Dots are images drawn whole: far cheaper than an ellipse drawn at each point.
  Look worst_[2];
  Look mean_[2];
  QImage dealt_[2];
};

}  // namespace designer
