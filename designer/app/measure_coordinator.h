// What the set lacks, measured off the window's thread, and the commands that read figures run only
// once the set holds them. The coordinator keeps the set's measuring going (after an edit once the
// drawing pauses, when a measuring or the stage pane's own search ends), leaving out what the pane
// searches itself. A command that reads figures (a sort, starting records, a save) waits in line
// until what it lacks has been measured, before anything else and on the measuring threads; the
// line can be cancelled, and an edit of the stages cancels it too, since its commands were asked
// of the stages as they stood. A plain object without a window: tests drive it on its own.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/set_measurer.h"
#include "model/stage_set.h"

namespace designer {

class MeasureCoordinator : public QObject {
  Q_OBJECT

 public:
  // What a command lacks of the set as it stands.
  using Needs = std::function<std::vector<FiguresRequest>(const StageSet&)>;
  enum class WaitEnd { kRan, kCancelled, kStagesChanged };

  // The set is measured on `threads` threads, with the figures the atlas holds, if any, looked up
  // there; the atlas outlives the coordinator.
  explicit MeasureCoordinator(unsigned threads, const search::Atlas* atlas = nullptr, QObject* parent = nullptr);
  ~MeasureCoordinator() override;

  // The set to measure for, or none: what was measured for the one before is stopped and dropped,
  // and the commands waiting are cancelled.
  void SetStages(StageSet* set);
  // Stops measuring, dropping what was measured and not handed over, and cancels the commands
  // waiting, until asked to measure again.
  void Stop();
  // What another search of the same set measures now, left out of the set's measuring.
  void SetOwnSearch(std::function<std::optional<FiguresRequest>()> searching) { ownSearch_ = std::move(searching); }

  // Measures what the set lacks once `milliseconds` pass (sooner if already asked sooner).
  void MeasureSoon(int milliseconds);
  // Results of any search of the set, kept in it.
  void Accept(const MeasuredBatch& batch);
  // The set's stages were edited: commands waiting are cancelled, and the set is measured again
  // once `milliseconds` pass. An edit made by a command as it runs cancels nothing.
  void StagesChanged(int milliseconds);

  // Runs `command` once the set lacks nothing of `needs`, after the commands already waiting: at
  // once when none wait and nothing lacks (then true), otherwise once the measuring threads have
  // measured it. `what` names the command in the progress reported.
  bool WhenMeasured(const QString& what, Needs needs, std::function<void()> command);
  // Drops every command waiting.
  void Cancel();
  bool Waiting() const { return !waiting_.empty(); }

  SetMeasurer& Measurer() { return measurer_; }

 signals:
  // A batch kept; `stages` are the indices of the stages that show its figures now.
  void Accepted(const designer::MeasuredBatch& batch, const std::vector<int>& stages);
  // The set's measuring: items measured of all it measures now.
  void Measuring(std::size_t measured, std::size_t total);
  // Nothing is left for the measuring threads: `complete` when the set lacks nothing at all (else
  // what is left is the own search's).
  void Settled(bool complete);
  // The first command waiting, and how far what the waiting commands lack has been measured.
  void WaitProgress(const QString& what, std::size_t measured, std::size_t total);
  void WaitEnded(const QString& what, designer::MeasureCoordinator::WaitEnd end);

 private:
  struct Wait {
    QString what;
    Needs needs;
    std::function<void()> command;
  };

  void Measure();
  // What every waiting command lacks, each measurement once.
  std::vector<FiguresRequest> Lacking() const;
  void ReportWait();
  // Runs the waiting commands whose turn it is and that lack nothing.
  void RunReady();
  void Run(const Wait& wait);
  void DropWaiting(WaitEnd end);

  StageSet* set_ = nullptr;
  std::function<std::optional<FiguresRequest>()> ownSearch_;
  SetMeasurer measurer_;
  bool measuringForWaits_ = false;  // the measurer runs what the waiting commands lack
  QTimer soon_;
  std::deque<Wait> waiting_;
  std::size_t waitTotal_ = 0;  // what the waiting commands lacked, measured since or not
  bool runningCommand_ = false;
};

}  // namespace designer
