// The whole set measured on every core in the background: search::MeasureAll on worker threads,
// with the figures the atlas holds, if any, looked up there; its results collected as they come
// and handed to the window's thread in batches, so that the list and the plot fill in a few times
// a second however fast small stages are measured.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "app/latest_job.h"
#include "model/stage_set.h"
#include "search/atlas.h"
#include "search/push_search.h"

namespace designer {

using MeasuredBatch = std::vector<std::pair<FiguresRequest, search::Difficulty>>;

class SetMeasurer : public QObject {
  Q_OBJECT

 public:
  // Results that come in within this time are handed over together.
  static constexpr int kBatchMilliseconds = 100;

  // The atlas, if any, outlives the measurer.
  explicit SetMeasurer(unsigned threads, const search::Atlas* atlas = nullptr, QObject* parent = nullptr);
  ~SetMeasurer() override;

  // Measures these, after stopping what was being measured.
  void Start(std::vector<FiguresRequest> items);
  // Ends the measuring at once and drops what it measured and has not handed over yet.
  void Stop();
  // Hands over at once what has been measured and not handed over yet.
  void HandOver();
  bool Running() const { return job_.Running(); }
  // Whether the measuring now running will measure every one of these.
  bool Covers(const std::vector<FiguresRequest>& items) const;
  unsigned Threads() const { return threads_; }

 signals:
  void Measured(const designer::MeasuredBatch& batch);
  // Items measured of all, after each batch.
  void Progress(std::size_t measured, std::size_t total);
  // Every item has been measured and handed over.
  void Finished();

 private:
  unsigned threads_;
  const search::Atlas* atlas_;
  std::vector<FiguresRequest> items_;  // written only while no job runs
  QTimer batch_;

  std::mutex mutex_;  // guards what the workers hand over
  MeasuredBatch arrived_;
  std::size_t measured_ = 0;

  LatestJob job_;  // last: stopped and joined before the rest goes
};

}  // namespace designer
