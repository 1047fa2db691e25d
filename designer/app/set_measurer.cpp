#include "app/set_measurer.h"

#include <QMetaObject>
#include <algorithm>
#include <set>

#include "search/measure_all.h"

namespace designer {
namespace {}  // namespace

SetMeasurer::SetMeasurer(unsigned threads, QObject* parent) : QObject(parent), threads_(std::max(threads, 1u)) {
  batch_.setInterval(kBatchMilliseconds);
  connect(&batch_, &QTimer::timeout, this, &SetMeasurer::HandOver);
}

SetMeasurer::~SetMeasurer() { thread_ = {}; }

void SetMeasurer::Start(std::vector<Measurement> items) {
  Stop();
  if (items.empty()) return;
  items_ = std::move(items);
  measured_ = 0;
  running_ = true;
  const std::uint64_t started = started_;
  batch_.start();
  thread_ = std::jthread([this, started](const std::stop_token& stop) {
    search::MeasureAll(
        items_, threads_, stop,
        [this](std::size_t index, const search::Difficulty& difficulty) {
          const std::lock_guard lock(mutex_);
          arrived_.emplace_back(items_[index], difficulty);
        },
        [this](std::size_t measured, std::size_t) {
          const std::lock_guard lock(mutex_);
          measured_ = measured;
        });
    if (stop.stop_requested()) return;
    QMetaObject::invokeMethod(
        this,
        [this, started] {
          if (started != started_) return;
          thread_ = {};
          running_ = false;
          batch_.stop();
          HandOver();
          emit Finished();
        },
        Qt::QueuedConnection);
  });
}

void SetMeasurer::Stop() {
  ++started_;
  thread_ = {};  // the searches end within milliseconds
  running_ = false;
  batch_.stop();
  HandOver();
}

bool SetMeasurer::Covers(const std::vector<Measurement>& items) const {
  if (!running_) return items.empty();
  std::set<std::uint64_t> running;
  for (const Measurement& m : items_) running.insert(KeyOf(m));
  return std::ranges::all_of(items, [&](const Measurement& m) { return running.contains(KeyOf(m)); });
}

void SetMeasurer::HandOver() {
  MeasuredBatch batch;
  std::size_t measured = 0;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(arrived_);
    measured = measured_;
  }
  if (batch.empty()) return;
  emit Measured(batch);
  emit Progress(measured, items_.size());
}

}  // namespace designer
