/*
 * Runs one measuring job at a time through job_. The worker callbacks append each result and the
 * count measured so far under mutex_, and batch_ drains them on its timeouts into the Measured and
 * Progress signals. When the job's work returns, the second callback stops the timer, hands over
 * what is left and emits Finished. Start always stops the previous job first.
 */
#include "app/set_measurer.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "search/measure_all.h"

namespace designer {

SetMeasurer::SetMeasurer(unsigned threads, const search::Atlas* atlas, QObject* parent)
    : QObject(parent), threads_(std::max(threads, 1u)), atlas_(atlas) {
  batch_.setInterval(kBatchMilliseconds);
  connect(&batch_, &QTimer::timeout, this, &SetMeasurer::HandOver);
}

SetMeasurer::~SetMeasurer() { job_.Stop(); }

void SetMeasurer::Start(std::vector<FiguresRequest> items) {
  // Stop also clears results the old job left unhanded, so they are never reported as figures of
  // the new items.
  Stop();
  // An empty list starts nothing, so Running stays false and Covers then holds only for an empty
  // list.
  if (items.empty()) return;
  items_ = std::move(items);
  batch_.start();
  job_.Start(
      [this](const LatestJob::Context& job) {
        search::MeasureAll(
            items_, threads_, job.Stop(),
            [this](std::size_t index, const search::Difficulty& difficulty) {
              const std::lock_guard lock(mutex_);
              // The index is into items_, so each handed-over pair carries its own request and
              // needs no lookup later.
              arrived_.emplace_back(items_[index], difficulty);
            },
            [this](std::size_t measured, std::size_t) {
              const std::lock_guard lock(mutex_);
              // The total the callback passes is ignored; Progress takes it from items_.size() at
              // hand-over.
              measured_ = measured;
            },
            atlas_);
      },
      [this] {
        batch_.stop();
        // Stopping the timer first and then draining makes Finished follow the last Measured.
        HandOver();
        emit Finished();
      });
}

void SetMeasurer::Stop() {
  job_.Stop();
  batch_.stop();
  const std::lock_guard lock(mutex_);
  arrived_.clear();
  measured_ = 0;
}

bool SetMeasurer::Covers(const std::vector<FiguresRequest>& items) const {
  if (!Running()) return items.empty();
  // Requests are compared by KeyOf, so order and repeats do not matter: running {A, B, C} covers
  // {C, A} but not {A, D}.
  std::set<std::uint64_t> running;
  for (const FiguresRequest& m : items_) running.insert(KeyOf(m));
  return std::ranges::all_of(items, [&](const FiguresRequest& m) { return running.contains(KeyOf(m)); });
}

void SetMeasurer::HandOver() {
  MeasuredBatch batch;
  std::size_t measured = 0;
  {
    const std::lock_guard lock(mutex_);
    // Swapping takes every pending result and leaves arrived_ empty while holding the lock only
    // briefly, so the signal handlers run without it.
    batch.swap(arrived_);
    measured = measured_;
  }
  // A tick with nothing new emits neither Measured nor Progress.
  if (batch.empty()) return;
  emit Measured(batch);
  emit Progress(measured, items_.size());
}

}  // namespace designer
