#include "app/difficulty_plot.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/chart_style.h"
#include "app/number_text.h"

namespace designer {
namespace {

// Changes that come in within this time are drawn together.
constexpr int kBatchMilliseconds = 100;
// How near a click must come to a point to pick its stage, in pixels.
constexpr double kPickRadius = 8;
// The least room between two labelled ticks, in pixels: labels closer than this are elided.
constexpr double kStageTickPitch = 70;
constexpr double kPushTickPitch = 28;
// The fewest stages a zoom shows, when the set has more.
constexpr double kFewestShown = 10;
// One notch of the wheel, or + and -, shows this share of the stages in view.
constexpr double kZoomStep = 0.8;
// The arrow keys move the view by this share of the stages in view, a notch of the wheel by less.
constexpr double kKeyMove = 0.25;
constexpr double kWheelMove = 0.1;
// The angle of one notch of a wheel, in eighths of a degree (QWheelEvent::angleDelta).
constexpr double kNotch = 120;

// An axis's tick step of 1, 2 or 5 times a power of ten that puts at most `most` ticks on `span`.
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
  worst_->setColor(kWorstColour);
  mean_->setName(QStringLiteral("平均手数"));
  mean_->setColor(kMeanColour);
  dealt_->setName(QStringLiteral("出題の最短手数"));
  dealt_->setColor(kDealtColour);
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
  setFocusPolicy(Qt::WheelFocus);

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

// The figures are drawn from stages_ at every paint: a change asks for one paint however many
// stages changed.
void DifficultyPlot::Redraw() {
  batch_.stop();
  double most = 1;
  std::size_t unmeasured = 0;
  for (const StageFigures& s : stages_) {
    most = std::max({most, double(s.worst.value_or(0)), double(s.dealt.value_or(0))});
    unmeasured += s.worst ? 0 : 1;
  }
  const QString note = unmeasured == 0 ? QString() : QStringLiteral("未測定 %1 ステージ").arg(CountText(unmeasured));
  if (chart()->title() != note) chart()->setTitle(note);
  FitAxis(*pushAxis_, 0, most + 1, chart()->plotArea().height(), kPushTickPitch);
  if (shown_)
    ShowStages(shown_->first, shown_->second);
  else
    ShowWholeSet();
}

void DifficultyPlot::ShowStages(double from, double to) {
  const double first = 0.5;
  const double last = std::max<double>(1, static_cast<double>(stages_.size())) + 0.5;
  const double span = std::clamp(to - from, std::min(kFewestShown, last - first), last - first);
  from = std::clamp(from, first, last - span);
  shown_ = std::pair{from, from + span};
  if (from <= first && from + span >= last) shown_.reset();
  FitAxis(*stageAxis_, from, from + span, chart()->plotArea().width(), kStageTickPitch);
  PlaceMarker();
  viewport()->update();
}

void DifficultyPlot::ShowWholeSet() { ShowStages(0, static_cast<double>(stages_.size()) + 1); }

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

void DifficultyPlot::ZoomAround(double stage, double factor) {
  ShowStages(stage - (stage - stageAxis_->min()) * factor, stage + (stageAxis_->max() - stage) * factor);
}

void DifficultyPlot::MoveBy(double stages) { ShowStages(stageAxis_->min() + stages, stageAxis_->max() + stages); }

double DifficultyPlot::StageAtX(double x) const {
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(QPoint(static_cast<int>(x), 0)))).x();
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

QString DifficultyPlot::TipOf(int stage) const {
  const StageFigures& s = stages_[static_cast<std::size_t>(stage - 1)];
  QStringList lines{QStringLiteral("ステージ %1").arg(stage)};
  if (s.worst) lines.append(QStringLiteral("最長 %1 手").arg(*s.worst));
  if (s.mean) lines.append(QStringLiteral("平均 %1 手").arg(MeanText(*s.mean)));
  if (s.dealt) lines.append(QStringLiteral("出題の最短 %1 手").arg(*s.dealt));
  if (!s.worst) lines.append(QStringLiteral("未測定"));
  return lines.join(QLatin1Char('\n'));
}

void DifficultyPlot::drawForeground(QPainter* painter, const QRectF& rect) {
  QChartView::drawForeground(painter, rect);
  painter->save();
  painter->translate(chart()->scenePos());
  marks_.Draw(*painter, *chart(), stages_);
  painter->restore();
}

bool DifficultyPlot::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QChartView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (const std::optional<int> stage = StageAt(help->pos()))
    QToolTip::showText(help->globalPos(), TipOf(*stage), viewport());
  else
    QToolTip::hideText();
  return true;
}

void DifficultyPlot::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QChartView::mousePressEvent(event);
  pressedAt_ = event->position().toPoint();
  pressedShown_ = {stageAxis_->min(), stageAxis_->max()};
  dragging_ = false;
}

void DifficultyPlot::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return QChartView::mouseMoveEvent(event);
  const QPoint moved = event->position().toPoint() - *pressedAt_;
  if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance()) return;
  if (!dragging_) viewport()->setCursor(Qt::ClosedHandCursor);
  dragging_ = true;
  // The stages move with the pointer: a width of the plot area is the span in view.
  const double span = pressedShown_.second - pressedShown_.first;
  const double stages = -moved.x() * span / chart()->plotArea().width();
  ShowStages(pressedShown_.first + stages, pressedShown_.second + stages);
}

void DifficultyPlot::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) return QChartView::mouseReleaseEvent(event);
  const bool clicked = !dragging_;
  pressedAt_.reset();
  dragging_ = false;
  viewport()->unsetCursor();
  if (!clicked) return;
  if (const std::optional<int> stage = StageAt(event->position().toPoint())) emit StageClicked(*stage);
}

void DifficultyPlot::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  const double span = stageAxis_->max() - stageAxis_->min();
  if (angle.x() != 0 || (event->modifiers() & Qt::ShiftModifier)) {
    const double notches = (angle.x() != 0 ? -angle.x() : -angle.y()) / kNotch;
    MoveBy(notches * kWheelMove * span);
  } else {
    ZoomAround(StageAtX(event->position().x()), std::pow(kZoomStep, angle.y() / kNotch));
  }
  event->accept();
}

void DifficultyPlot::keyPressEvent(QKeyEvent* event) {
  const double middle = (stageAxis_->min() + stageAxis_->max()) / 2;
  const double span = stageAxis_->max() - stageAxis_->min();
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: return ZoomAround(middle, kZoomStep);
    case Qt::Key_Minus: return ZoomAround(middle, 1 / kZoomStep);
    case Qt::Key_Left: return MoveBy(-kKeyMove * span);
    case Qt::Key_Right: return MoveBy(kKeyMove * span);
    case Qt::Key_Home:
    case Qt::Key_0: return ShowWholeSet();
    default: QChartView::keyPressEvent(event);
  }
}

}  // namespace designer
