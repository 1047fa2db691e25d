#include "app/difficulty_plot.h"

#include <QImage>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/chart_style.h"

namespace designer {
namespace {

// Changes that come in within this time are drawn together.
constexpr int kBatchMilliseconds = 100;
// How near a click must come to a point to pick its stage, in pixels.
constexpr double kPickRadius = 8;
// The least room between two labelled ticks, in pixels: labels closer than this are elided.
constexpr double kStageTickPitch = 70;
constexpr double kPushTickPitch = 28;
// Up to this many stages the lines are thicker and mark each stage's point too, so that a stage
// whose neighbours have no figures still shows. Beyond, lines one pixel wide paint several times
// faster: a wider line is stroked as an outline and filled.
constexpr std::size_t kMostMarkedStages = 300;
// The dealt scramble's points, smaller where there are many of them.
constexpr int kDotDiameter = 7;
constexpr int kSmallDotDiameter = 3;

// A point of a series drawn as one small image: far cheaper than a marker drawn as an ellipse.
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

// A tick step of 1, 2 or 5 times a power of ten that puts at most `most` ticks on `span`.
double TickStep(double span, int most) {
  double step = 1;
  while (span / step > most) {
    for (const double factor : {2.0, 2.5, 2.0}) {
      step *= factor;
      if (span / step <= most) break;
    }
  }
  return step;
}

// An axis's range and its ticks as close as `pixels` lets labels stand. The axis lays out a label
// for every tick at once, so a range grows after its step and shrinks before it: a range of 10 000
// stages never meets the step of a handful.
void FitAxis(QValueAxis& axis, double min, double max, double pixels, double pitch) {
  const double step = TickStep(max - min, std::max(1, static_cast<int>(pixels / pitch)));
  const bool wider = step > axis.tickInterval();
  if (wider) axis.setTickInterval(step);
  axis.setRange(min, max);
  if (!wider && step != axis.tickInterval()) axis.setTickInterval(step);
}

template <typename Value>
QList<QPointF> PointsOf(const std::vector<StageFigures>& stages, std::optional<Value> StageFigures::*value) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(stages.size()));
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (const auto& v = stages[i].*value) points.append(QPointF(static_cast<double>(i + 1), static_cast<double>(*v)));
  return points;
}

}  // namespace

DifficultyPlot::DifficultyPlot(QWidget* parent)
    : QChartView(new QChart, parent),
      worst_(new QLineSeries),
      mean_(new QLineSeries),
      dealt_(new QLineSeries),
      marker_(new QLineSeries),
      stageAxis_(new QValueAxis),
      pushAxis_(new QValueAxis) {
  worst_->setName(QStringLiteral("最長手数"));
  mean_->setName(QStringLiteral("平均手数"));
  dealt_->setName(QStringLiteral("出題の最短手数"));
  dealt_->setPen(QPen(kDealtColour, 3, Qt::NoPen));
  dealt_->setPointsVisible(true);
  marker_->setPen(QPen(kSelectedColour, 1.5, Qt::DashLine));

  stageAxis_->setTitleText(QStringLiteral("ステージ"));
  stageAxis_->setLabelFormat(QStringLiteral("%i"));
  stageAxis_->setTickType(QValueAxis::TicksDynamic);
  stageAxis_->setTickAnchor(0);
  pushAxis_->setTitleText(QStringLiteral("手数"));
  pushAxis_->setLabelFormat(QStringLiteral("%i"));
  pushAxis_->setTickType(QValueAxis::TicksDynamic);
  pushAxis_->setTickAnchor(0);

  QChart& plot = *chart();
  plot.addAxis(stageAxis_, Qt::AlignBottom);
  plot.addAxis(pushAxis_, Qt::AlignLeft);
  for (QXYSeries* series : std::initializer_list<QXYSeries*>{worst_, mean_, dealt_, marker_}) {
    plot.addSeries(series);
    series->attachAxis(stageAxis_);
    series->attachAxis(pushAxis_);
  }
  for (QLegendMarker* legend : plot.legend()->markers(marker_)) legend->setVisible(false);
  StyleChart(plot, font());
  setRenderHint(QPainter::Antialiasing);

  batch_.setSingleShot(true);
  batch_.setInterval(kBatchMilliseconds);
  connect(&batch_, &QTimer::timeout, this, &DifficultyPlot::Redraw);
  connect(&plot, &QChart::plotAreaChanged, this, &DifficultyPlot::FitTicks);
  Redraw();
}

void DifficultyPlot::SetStages(std::vector<StageFigures> stages) {
  stages_ = std::move(stages);
  Redraw();
}

void DifficultyPlot::SetStage(int stage, const StageFigures& figures) {
  if (stage < 1 || static_cast<std::size_t>(stage) > stages_.size()) return;
  StageFigures& stored = stages_[static_cast<std::size_t>(stage - 1)];
  if (stored == figures) return;
  stored = figures;
  if (!batch_.isActive()) batch_.start();
}

void DifficultyPlot::ApplyPendingUpdates() {
  if (batch_.isActive()) Redraw();
}

void DifficultyPlot::SetSelectedStage(std::optional<int> stage) {
  selected_ = stage;
  PlaceMarker();
}

// Each series is replaced whole: one change of the chart however many points changed.
void DifficultyPlot::Redraw() {
  batch_.stop();
  worst_->replace(PointsOf(stages_, &StageFigures::worst));
  mean_->replace(PointsOf(stages_, &StageFigures::mean));
  dealt_->replace(PointsOf(stages_, &StageFigures::dealt));
  const bool few = stages_.size() <= kMostMarkedStages;
  worst_->setPen(QPen(kWorstColour, few ? 2 : 1));
  mean_->setPen(QPen(kMeanColour, few ? 2 : 1));
  worst_->setPointsVisible(few);
  mean_->setPointsVisible(few);
  const int dot = few ? kDotDiameter : kSmallDotDiameter;
  if (dealt_->markerSize() != dot + 1) {
    dealt_->setLightMarker(Dot(kDealtColour, dot));
    dealt_->setMarkerSize(dot + 1);
  }

  double most = 1;
  std::size_t unmeasured = 0;
  for (const StageFigures& s : stages_) {
    most = std::max({most, double(s.worst.value_or(0)), double(s.dealt.value_or(0))});
    unmeasured += s.worst ? 0 : 1;
  }
  // A line drawn across stages without figures says nothing of them: the plot says so.
  const QString note = unmeasured == 0 ? QString() : QStringLiteral("未測定 %1 ステージ").arg(unmeasured);
  if (chart()->title() != note) chart()->setTitle(note);
  const double stages = std::max<double>(1, static_cast<double>(stages_.size()));
  const QRectF area = chart()->plotArea();
  FitAxis(*stageAxis_, 0.5, stages + 0.5, area.width(), kStageTickPitch);
  FitAxis(*pushAxis_, 0, most + 1, area.height(), kPushTickPitch);
  PlaceMarker();
}

void DifficultyPlot::FitTicks() {
  const QRectF area = chart()->plotArea();
  FitAxis(*stageAxis_, stageAxis_->min(), stageAxis_->max(), area.width(), kStageTickPitch);
  FitAxis(*pushAxis_, pushAxis_->min(), pushAxis_->max(), area.height(), kPushTickPitch);
}

void DifficultyPlot::PlaceMarker() {
  if (!selected_) return marker_->clear();
  const double x = *selected_;
  marker_->replace(QList<QPointF>{{x, pushAxis_->min()}, {x, pushAxis_->max()}});
}

std::optional<int> DifficultyPlot::StageAt(QPoint point) const {
  const QPointF at = chart()->mapFromScene(mapToScene(point));
  if (!chart()->plotArea().adjusted(-kPickRadius, -kPickRadius, kPickRadius, kPickRadius).contains(at))
    return std::nullopt;
  const double from = chart()->mapToValue(at - QPointF(kPickRadius, 0)).x();
  const double to = chart()->mapToValue(at + QPointF(kPickRadius, 0)).x();
  const int first = std::max(1, static_cast<int>(std::ceil(from)));
  const int last = std::min(static_cast<int>(stages_.size()), static_cast<int>(std::floor(to)));
  std::optional<int> nearest;
  double nearestDistance = kPickRadius;
  for (int stage = first; stage <= last; ++stage) {
    const StageFigures& s = stages_[static_cast<std::size_t>(stage - 1)];
    for (const std::optional<double> value : {std::optional<double>(s.worst), s.mean, std::optional<double>(s.dealt)}) {
      if (!value) continue;
      const QPointF drawn = chart()->mapToPosition(QPointF(stage, *value));
      const double distance = std::hypot(drawn.x() - at.x(), drawn.y() - at.y());
      if (distance <= nearestDistance) {
        nearestDistance = distance;
        nearest = stage;
      }
    }
  }
  return nearest;
}

void DifficultyPlot::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (const std::optional<int> stage = StageAt(event->position().toPoint())) {
      emit StageClicked(*stage);
      return;
    }
  }
  QChartView::mousePressEvent(event);
}

}  // namespace designer
