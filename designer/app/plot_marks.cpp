#include "app/plot_marks.h"

#include <QLineF>
#include <QList>
#include <algorithm>
#include <cmath>

#include "app/chart_style.h"

namespace designer {
namespace {

// Looks by how many stages are in view: [0] for many, [1] for few.
constexpr int kMany = 0;
constexpr int kFew = 1;
constexpr double kLineWidth[] = {1, 2};
constexpr int kPointDiameter[] = {3, 5};
constexpr int kDealtDiameter[] = {3, 7};

QImage Dot(const QColor& colour, int diameter) {
  QImage dot(diameter + 1, diameter + 1, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(0.5, 0.5, diameter, diameter));
  return dot;
}

void DrawDot(QPainter& painter, QPointF at, const QImage& dot) {
  const double half = dot.width() / 2.0;
  painter.drawImage(at - QPointF(half, half), dot);
}

// Where the chart draws a value: linear along each axis, so two points of the chart give it all.
class Placement {
 public:
  explicit Placement(QChart& chart)
      : origin_(chart.mapToPosition(QPointF(0, 0))), unit_(chart.mapToPosition(QPointF(1, 1)) - origin_) {}
  QPointF At(double stage, double value) const {
    return {origin_.x() + stage * unit_.x(), origin_.y() + value * unit_.y()};
  }

 private:
  QPointF origin_;
  QPointF unit_;
};

// One figure of the stages `first` to `last` as lines between neighbours that both have it, and a
// dot where neither neighbour has it. The lines are separate segments: a polyline is stroked as one
// outline, whose fill costs several times more once a thick line zigzags across itself.
template <typename Value>
void DrawLine(QPainter& painter, const Placement& place, const std::vector<StageFigures>& stages, int first, int last,
              std::optional<Value> StageFigures::*figure, const QPen& pen, const QImage& lone) {
  QList<QLineF> lines;
  lines.reserve(last - first);
  std::optional<QPointF> previous;
  bool joined = false;
  for (int stage = first; stage <= last; ++stage) {
    const auto& value = stages[static_cast<std::size_t>(stage - 1)].*figure;
    const std::optional<QPointF> point =
        value ? std::optional(place.At(stage, static_cast<double>(*value))) : std::nullopt;
    if (previous && point) lines.append(QLineF(*previous, *point));
    if (previous && !point && !joined) DrawDot(painter, *previous, lone);
    joined = previous && point;
    previous = point;
  }
  if (previous && !joined) DrawDot(painter, *previous, lone);
  painter.setPen(pen);
  painter.drawLines(lines);
}

template <typename Value>
void DrawPoints(QPainter& painter, const Placement& place, const std::vector<StageFigures>& stages, int first, int last,
                std::optional<Value> StageFigures::*figure, const QImage& dot) {
  for (int stage = first; stage <= last; ++stage)
    if (const auto& value = stages[static_cast<std::size_t>(stage - 1)].*figure)
      DrawDot(painter, place.At(stage, static_cast<double>(*value)), dot);
}

template <typename Value, typename Look>
void DrawFigure(QPainter& painter, const Placement& place, const std::vector<StageFigures>& stages, int first, int last,
                std::optional<Value> StageFigures::*figure, const Look& look, bool everyPoint) {
  DrawLine(painter, place, stages, first, last, figure, look.line, look.dot);
  if (everyPoint) DrawPoints(painter, place, stages, first, last, figure, look.dot);
}

}  // namespace

PlotMarks::PlotMarks() {
  for (const int few : {kMany, kFew}) {
    worst_[few] = {QPen(kWorstColour, kLineWidth[few]), Dot(kWorstColour, kPointDiameter[few])};
    mean_[few] = {QPen(kMeanColour, kLineWidth[few]), Dot(kMeanColour, kPointDiameter[few])};
    dealt_[few] = Dot(kDealtColour, kDealtDiameter[few]);
  }
}

void PlotMarks::Draw(QPainter& painter, QChart& chart, const std::vector<StageFigures>& stages) const {
  if (stages.empty()) return;
  const QRectF area = chart.plotArea();
  // One stage beyond each side of the area, so that lines run on to its edges.
  const int count = static_cast<int>(stages.size());
  const int first = std::max(1, static_cast<int>(std::floor(chart.mapToValue(area.topLeft()).x())));
  const int last = std::min(count, static_cast<int>(std::ceil(chart.mapToValue(area.bottomRight()).x())));
  if (first > last) return;
  const auto inView = static_cast<std::size_t>(last - first) + 1;
  const int few = inView <= kMostMarkedStages ? kFew : kMany;
  const Placement place(chart);

  painter.save();
  painter.setClipRect(area);
  painter.setBrush(Qt::NoBrush);
  DrawFigure(painter, place, stages, first, last, &StageFigures::worst, worst_[few], few == kFew);
  DrawFigure(painter, place, stages, first, last, &StageFigures::mean, mean_[few], few == kFew);
  DrawPoints(painter, place, stages, first, last, &StageFigures::dealt, dealt_[few]);
  painter.restore();
}

}  // namespace designer
