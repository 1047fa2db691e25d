/*
 * Keeps one StageSet measured through a SetMeasurer. A single-shot timer calls Measure, which
 * hands the measurer what the waiting commands lack or, when none wait, the set's unmeasured
 * requests minus the own search's. Batches come back through Accept, which stores them in the set
 * and queues RunReady once the front command lacks nothing. Commands run one at a time through
 * Run. runningCommand_ keeps an edit made inside a command from dropping the line.
 */
#include "app/measure_coordinator.h"

#include <QMetaObject>
#include <set>
#include <utility>

namespace designer {
namespace {

// Identifies a request by goal and from together, so Lacking lists each once and Measure can drop
// the own search's request; goal sits above the low kCellCount bits.
std::uint64_t Key(const FiguresRequest& m) { return std::uint64_t{m.goal} << search::kCellCount | m.from; }

}  // namespace

MeasureCoordinator::MeasureCoordinator(unsigned threads, const search::Atlas* atlas, QObject* parent)
    : QObject(parent), measurer_(threads, atlas) {
  soon_.setSingleShot(true);
  connect(&soon_, &QTimer::timeout, this, &MeasureCoordinator::Measure);
  connect(&measurer_, &SetMeasurer::Measured, this, &MeasureCoordinator::Accept);
  connect(&measurer_, &SetMeasurer::Progress, this, &MeasureCoordinator::Measuring);
  // What was left out while another search measured it, or drawn since, is measured next.
  connect(&measurer_, &SetMeasurer::Finished, this, [this] { MeasureSoon(0); });
}

MeasureCoordinator::~MeasureCoordinator() { measurer_.Stop(); }

void MeasureCoordinator::SetStages(StageSet* set) {
  Stop();
  set_ = set;
  if (set_ != nullptr) MeasureSoon(0);
}

void MeasureCoordinator::Stop() {
  soon_.stop();
  measurer_.Stop();
  measuringForWaits_ = false;
  DropWaiting(WaitEnd::kCancelled);
}

void MeasureCoordinator::MeasureSoon(int milliseconds) {
  // Only ever brings a pending run forward: with 200 ms left, MeasureSoon(500) keeps the 200 ms,
  // while MeasureSoon(0) fires on the next turn of the event loop.
  if (!soon_.isActive() || milliseconds < soon_.remainingTime()) soon_.start(milliseconds);
}

void MeasureCoordinator::StagesChanged(int milliseconds) {
  // runningCommand_ is true only inside Run, so a command that edits the stages keeps the rest of
  // the line.
  if (!runningCommand_) DropWaiting(WaitEnd::kStagesChanged);
  MeasureSoon(milliseconds);
}

void MeasureCoordinator::Measure() {
  soon_.stop();
  if (set_ == nullptr) return;
  if (!waiting_.empty()) {
    std::vector<FiguresRequest> lacking = Lacking();
    // Every waiting command already has its figures; RunReady runs them and then returns to the
    // set's measuring.
    if (lacking.empty()) return RunReady();
    // What the commands lack goes before the rest of the set, the own search's included.
    if (!measuringForWaits_ || !measurer_.Covers(lacking)) {
      measurer_.HandOver();
      measurer_.Start(std::move(lacking));
      measuringForWaits_ = true;
    }
    return;
  }
  std::vector<FiguresRequest> wanted = set_->Unmeasured();
  // Taken before the own search's request is removed, so Settled reports false when that request
  // is all that remains.
  const bool complete = wanted.empty();
  if (ownSearch_) {
    if (const std::optional<FiguresRequest> searching = ownSearch_())
      std::erase_if(wanted, [&](const FiguresRequest& m) { return Key(m) == Key(*searching); });
  }
  if (wanted.empty()) {
    measurer_.HandOver();
    measurer_.Stop();
    measuringForWaits_ = false;
    emit Settled(complete);
    return;
  }
  if (!measurer_.Covers(wanted)) {
    const std::size_t total = wanted.size();
    measurer_.HandOver();
    measurer_.Start(std::move(wanted));
    measuringForWaits_ = false;
    emit Measuring(0, total);
  }
}

void MeasureCoordinator::Accept(const MeasuredBatch& batch) {
  if (set_ == nullptr) return;
  std::vector<int> stages;
  for (const auto& [measurement, difficulty] : batch)
    for (const int index : set_->AcceptFigures(measurement, difficulty)) stages.push_back(index);
  emit Accepted(batch, stages);
  if (!waiting_.empty() && !runningCommand_) {
    ReportWait();
    // Queued, so the command runs after this slot returns rather than inside the measurer's
    // signal.
    if (waiting_.front().needs(*set_).empty())
      QMetaObject::invokeMethod(this, &MeasureCoordinator::RunReady, Qt::QueuedConnection);
  }
}

bool MeasureCoordinator::WhenMeasured(const QString& what, Needs needs, std::function<void()> command) {
  if (set_ == nullptr) return false;
  if (waiting_.empty() && !runningCommand_ && needs(*set_).empty()) {
    Run({what, std::move(needs), std::move(command)});
    return true;
  }
  // The total grows by what the new command adds: if the line lacked 5 distinct requests and lacks
  // 8 with it, waitTotal_ grows by 3, since Lacking counts a shared request once.
  const std::size_t before = waiting_.empty() ? 0 : Lacking().size();
  waiting_.push_back({what, std::move(needs), std::move(command)});
  waitTotal_ += Lacking().size() - before;
  ReportWait();
  Measure();
  return false;
}

void MeasureCoordinator::Cancel() { DropWaiting(WaitEnd::kCancelled); }

std::vector<FiguresRequest> MeasureCoordinator::Lacking() const {
  std::vector<FiguresRequest> lacking;
  std::set<std::uint64_t> listed;
  for (const Wait& wait : waiting_)
    for (const FiguresRequest& m : wait.needs(*set_))
      if (listed.insert(Key(m)).second) lacking.push_back(m);
  return lacking;
}

void MeasureCoordinator::ReportWait() {
  const std::size_t lacking = Lacking().size();
  // Held at least at the current lack, so the unsigned difference below never wraps.
  waitTotal_ = std::max(waitTotal_, lacking);
  emit WaitProgress(waiting_.front().what, waitTotal_ - lacking, waitTotal_);
}

void MeasureCoordinator::RunReady() {
  // A command may ask the user something, and the measuring goes on meanwhile: one at a time.
  if (runningCommand_) return;
  // Stops at the first command still lacking, so later ready ones keep their turn behind it.
  while (set_ != nullptr && !waiting_.empty() && waiting_.front().needs(*set_).empty()) {
    Wait wait = std::move(waiting_.front());
    waiting_.pop_front();
    Run(wait);
  }
  if (set_ == nullptr) return;
  if (waiting_.empty()) {
    waitTotal_ = 0;
    MeasureSoon(0);  // the rest of the set
  } else {
    ReportWait();
    Measure();
  }
}

void MeasureCoordinator::Run(const Wait& wait) {
  runningCommand_ = true;
  wait.command();
  runningCommand_ = false;
  emit WaitEnded(wait.what, WaitEnd::kRan);
  // What was asked for while it ran takes its turn next.
  if (!waiting_.empty()) QMetaObject::invokeMethod(this, &MeasureCoordinator::RunReady, Qt::QueuedConnection);
}

void MeasureCoordinator::DropWaiting(WaitEnd end) {
  std::deque<Wait> dropped;
  // Swapped out first, so the line is already empty when listeners of WaitEnded react.
  dropped.swap(waiting_);
  waitTotal_ = 0;
  if (measuringForWaits_) {
    measurer_.HandOver();  // what was measured stays measured
    measurer_.Stop();
    measuringForWaits_ = false;
    if (set_ != nullptr) MeasureSoon(0);
  }
  for (const Wait& wait : dropped) emit WaitEnded(wait.what, end);
}

}  // namespace designer
