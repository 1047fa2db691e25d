// Building an atlas: every class measured once, on worker threads, in a build that an interruption
// does not lose. Each class measured goes at once to a side file beside the atlas (its name with
// ".partial" added); a later build reads it and measures only what it lacks, and once every class
// is there the atlas is written whole and the side file removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>

#include "search/stage_classes.h"

namespace search {

struct AtlasProgress {
  std::size_t classes = 0;  // classes finished, in this build and before it
  std::size_t totalClasses = 0;
  std::size_t resumed = 0;         // of them, those an earlier build finished
  std::uint64_t arrangements = 0;  // the arrangements of the classes finished, a measure of the work
  std::uint64_t totalArrangements = 0;
};

struct AtlasBuild {
  int mostPieces = kMostClassPieces;  // classes of 1 to this many pieces (and their complements)
  unsigned threads = 1;
  // Called once the side file is read and after each class measured, one call at a time.
  std::function<void(const AtlasProgress&)> progress;
};

std::filesystem::path AtlasSideFile(const std::filesystem::path& atlas);

// Builds the atlas `file`. True once it is written; false when stopped first, with the classes
// measured so far kept in the side file. Throws AtlasError for a side file that is not one or is
// damaged, and for files that cannot be written.
bool BuildAtlas(const std::filesystem::path& file, const AtlasBuild& build, std::stop_token stop = {});

}  // namespace search
