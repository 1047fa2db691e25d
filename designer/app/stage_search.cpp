#include "app/stage_search.h"

#include <QMetaObject>
#include <utility>

namespace designer {

StageSearch::StageSearch(QObject* parent) : QObject(parent) {}

StageSearch::~StageSearch() { Stop(); }

template <typename Report>
void StageSearch::Post(std::uint64_t search, Report report) {
  QMetaObject::invokeMethod(
      this,
      [this, search, report = std::move(report)] {
        if (search == started_) report();
      },
      Qt::QueuedConnection);
}

void StageSearch::Start(const Measurement& measurement, bool figures, bool pushes) {
  Stop();
  if (!figures && !pushes) return;
  const std::uint64_t search = started_;
  running_ = measurement;
  thread_ = std::jthread([this, search, measurement, figures, pushes](const std::stop_token& stop) {
    if (figures) {
      const search::Follow follow{stop, [this, search](std::uint64_t reached, std::uint64_t total) {
                                    const double fraction = static_cast<double>(reached) / static_cast<double>(total);
                                    Post(search, [this, fraction] { emit Progress(fraction); });
                                  }};
      std::optional<search::Difficulty> difficulty =
          search::MeasureDifficulty(measurement.goal, measurement.from, follow);
      if (!difficulty) return;
      Post(search,
           [this, measurement, difficulty = std::move(*difficulty)] { emit Measured(measurement, difficulty); });
    }
    if (pushes) {
      std::optional<std::vector<std::int16_t>> found =
          search::ShortestPushes(measurement.from, measurement.goal, search::Follow{stop, {}});
      if (!found) return;
      Post(search, [this, measurement, found = std::move(*found)] { emit PushesFound(measurement, found); });
    }
    Post(search, [this] { running_.reset(); });
  });
}

// A stopped search ends within milliseconds: it looks at its stop token every 64 K arrangements.
void StageSearch::Stop() {
  ++started_;
  thread_ = {};
  running_.reset();
}

}  // namespace designer
