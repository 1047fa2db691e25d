/*
 * Runs a stage's figure and clear searches as one LatestJob, and keeps the request being worked on
 * in running_ until the job's closing callback clears it. Figures come from the atlas when it
 * holds the goal, and otherwise are measured with progress reports. The fewest pushes are then
 * searched for, and every result reaches the window through job.Post.
 */
#include "app/stage_search.h"

#include <utility>

#include "search/push_distance.h"

namespace designer {

StageSearch::StageSearch(const search::Atlas* atlas, QObject* parent) : QObject(parent), atlas_(atlas) {}

StageSearch::~StageSearch() { Stop(); }

void StageSearch::Start(const FiguresRequest& measurement, bool figures, bool pushes) {
  // Stopping first keeps a new request from running beside the old one, and the early return still
  // leaves nothing running.
  Stop();
  if (!figures && !pushes) return;
  running_ = measurement;
  job_.Start(
      [this, measurement, figures, pushes](const LatestJob::Context& job) {
        std::optional<search::Difficulty> looked =
            figures && atlas_ != nullptr ? atlas_->Find(measurement.goal) : std::nullopt;
        if (looked) {
          job.Post([this, measurement, difficulty = *looked] { emit Measured(measurement, difficulty); });
        } else if (figures) {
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
        // Atlas figures need the dealt clear for their from field, so the push search runs for
        // them even without `pushes`; a measurement that gave nothing has already returned.
        if (!pushes && !looked) return;
        std::optional<std::vector<std::int16_t>> found =
            search::MeetingPushes(measurement.from, measurement.goal, job.Stop());
        if (!found) return;
        if (looked) {
          looked->from = static_cast<int>(found->size());
          job.Post([this, measurement, difficulty = std::move(*looked)] { emit Measured(measurement, difficulty); });
        }
        if (pushes) job.Post([this, measurement, found = std::move(*found)] { emit PushesFound(measurement, found); });
      },
      [this] { running_.reset(); });
}

void StageSearch::Stop() {
  job_.Stop();
  running_.reset();
}

}  // namespace designer
