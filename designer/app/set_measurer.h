// The whole set measured on every core in the background: search::MeasureAll on worker threads,
// its results collected as they come and handed to the window's thread in batches, so that the
// list and the plot fill in a few times a second however fast small stages are measured.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "model/stage_set.h"
#include "search/push_search.h"

namespace designer {

using MeasuredBatch = std::vector<std::pair<Measurement, search::Difficulty>>;

class SetMeasurer : public QObject {
  Q_OBJECT

 public:
  // Results that come in within this time are handed over together.
  static constexpr int kBatchMilliseconds = 100;

  explicit SetMeasurer(unsigned threads, QObject* parent = nullptr);
  ~SetMeasurer() override;

  // Measures these, after stopping what was being measured; results already measured are still
  // handed over.
  void Start(std::vector<Measurement> items);
  void Stop();
  bool Running() const { return running_; }
  // Whether the measuring now running will measure every one of these.
  bool Covers(const std::vector<Measurement>& items) const;
  unsigned Threads() const { return threads_; }

 signals:
  void Measured(const designer::MeasuredBatch& batch);
  // Items measured of all, after each batch.
  void Progress(std::size_t measured, std::size_t total);
  // Every item has been measured and handed over.
  void Finished();

 private:
  // Hands over what has come in.
  void HandOver();

  unsigned threads_;
  std::vector<Measurement> items_;
  bool running_ = false;
  std::uint64_t started_ = 0;  // the number of the latest measuring; on the window's thread
  QTimer batch_;

  std::mutex mutex_;  // guards what the workers hand over
  MeasuredBatch arrived_;
  std::size_t measured_ = 0;

  std::jthread thread_;  // last: stopped and joined before the rest goes
};

}  // namespace designer
