// One stage's searches on a thread of their own, so that the window answers input while they run:
// the stage's figures, then the fewest pushes that clear its dealt scramble. With an atlas that
// holds the stage's class, its figures are looked up there and come at once, and only the clear
// is searched for. Starting a search stops the one before; what a stopped or replaced search would
// still report is dropped. Results and progress arrive as signals on the window's thread.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/latest_job.h"
#include "model/stage_set.h"
#include "search/atlas.h"
#include "search/push_search.h"

namespace designer {

class StageSearch : public QObject {
  Q_OBJECT

 public:
  // The atlas, if any, outlives the search.
  explicit StageSearch(const search::Atlas* atlas = nullptr, QObject* parent = nullptr);
  ~StageSearch() override;

  // Searches the goal from its dealt arrangement: its figures when `figures`, then its shortest
  // clear when `pushes`. Figures from the atlas come first without the dealt arrangement's
  // pushes, and again with them once the clear is found.
  void Start(const FiguresRequest& measurement, bool figures, bool pushes);
  // Ends the search at once; nothing it found comes after.
  void Stop();
  // What the search now running measures, if one runs.
  std::optional<FiguresRequest> Running() const { return running_; }

 signals:
  // The fraction of the arrangements that the figures' search has reached.
  void Progress(double fraction);
  void Measured(const designer::FiguresRequest& measurement, const search::Difficulty& difficulty);
  void PushesFound(const designer::FiguresRequest& measurement, const std::vector<std::int16_t>& pushes);

 private:
  const search::Atlas* atlas_;
  std::optional<FiguresRequest> running_;
  LatestJob job_;  // last: stopped and joined before the rest goes
};

}  // namespace designer
