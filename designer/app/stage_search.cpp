#include "app/stage_search.h"

#include <utility>

namespace designer {

StageSearch::StageSearch(QObject* parent) : QObject(parent) {}

StageSearch::~StageSearch() { Stop(); }

void StageSearch::Start(const Measurement& measurement, bool figures, bool pushes) {
  Stop();
  if (!figures && !pushes) return;
  running_ = measurement;
  job_.Start(
      [this, measurement, figures, pushes](const LatestJob::Context& job) {
        if (figures) {
          const search::Follow follow{job.Stop(), [this, &job](std::uint64_t reached, std::uint64_t total) {
                                        const double fraction =
                                            static_cast<double>(reached) / static_cast<double>(total);
                                        job.Post([this, fraction] { emit Progress(fraction); });
                                      }};
          std::optional<search::Difficulty> difficulty =
              search::MeasureDifficulty(measurement.goal, measurement.from, follow);
          if (!difficulty) return;
          job.Post(
              [this, measurement, difficulty = std::move(*difficulty)] { emit Measured(measurement, difficulty); });
        }
        if (pushes) {
          std::optional<std::vector<std::int16_t>> found =
              search::ShortestPushes(measurement.from, measurement.goal, search::Follow{job.Stop(), {}});
          if (!found) return;
          job.Post([this, measurement, found = std::move(*found)] { emit PushesFound(measurement, found); });
        }
      },
      [this] { running_.reset(); });
}

void StageSearch::Stop() {
  job_.Stop();
  running_.reset();
}

}  // namespace designer
