/*
 * Builds the atlas file in a way an interruption does not undo. ReadSideFile recovers the class
 * records already in the ".partial" side file. BuildAtlas cuts off any half-written record,
 * measures only the missing classes with MeasureAll, and appends each record as it is measured.
 * Only when every class is present does it write the whole atlas and remove the side file.
 */
#include "search/atlas_build.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/file_read.h"
#include "search/atlas.h"
#include "search/atlas_codec.h"
#include "search/measure_all.h"

namespace search {
namespace {

// Starts every side file; a file with other leading bytes throws before anything truncates it.
constexpr std::string_view kSideMagic = "RSATPRT1";

// The classes in the side file, and how many of its bytes hold whole records: an interrupted
// write may have left part of one more.
struct Finished {
  std::vector<ClassFigures> classes;
  std::size_t wholeBytes = 0;
};

// A missing side file, or one holding only part of the magic, gives wholeBytes 0, which BuildAtlas
// treats as a fresh build.
Finished ReadSideFile(const std::filesystem::path& side) {
  const runtime::FileContents contents = runtime::ReadRegularFile(side);
  if (contents.status == runtime::ReadStatus::kMissing) return {};
  const std::string name = side.string();
  if (contents.status != runtime::ReadStatus::kRead) throw AtlasError(name + ": cannot be read");
  const std::string_view bytes = contents.bytes;
  // Even the magic may have been cut short.
  if (bytes.size() < kSideMagic.size() && kSideMagic.starts_with(bytes)) return {};
  if (!bytes.starts_with(kSideMagic))
    throw AtlasError(name + ": not the side file of an atlas build; move it away to build anew");
  Finished finished{{}, kSideMagic.size()};
  // wholeBytes moves only after a record parses, so a record cut short at the end stops the loop
  // with wholeBytes at its start.
  for (std::size_t at = finished.wholeBytes; at < bytes.size(); finished.wholeBytes = at) {
    std::optional<ClassFigures> figures = atlas_codec::GetRecord(bytes, at);
    if (!figures) break;
    // A record that parses but has inconsistent figures is damage, not truncation, so it throws.
    const std::string problem = atlas_codec::RecordProblem(*figures, kMostClassPieces);
    if (!problem.empty()) {
      std::string message = name;
      message += ": damaged: ";
      message += problem;
      throw AtlasError(message + "; move it away to build anew");
    }
    finished.classes.push_back(std::move(*figures));
  }
  return finished;
}

}  // namespace

std::filesystem::path AtlasSideFile(const std::filesystem::path& atlas) {
  std::filesystem::path side = atlas;
  side += ".partial";
  return side;
}

bool BuildAtlas(const std::filesystem::path& file, const AtlasBuild& build, std::stop_token stop) {
  const std::filesystem::path side = AtlasSideFile(file);
  Finished finished = ReadSideFile(side);
  std::error_code error;
  const bool resuming = finished.wholeBytes > 0;
  // Truncating to wholeBytes drops a half-written record, so appended records follow whole ones.
  if (resuming) std::filesystem::resize_file(side, finished.wholeBytes, error);
  std::ofstream out(side, std::ios::binary | (resuming ? std::ios::app : std::ios::trunc));
  if (!resuming) out << kSideMagic << std::flush;
  if (error || !out) throw AtlasError(side.string() + ": cannot be written");

  const std::vector<BoardBits> all = StageClasses(build.mostPieces);
  std::vector<ClassFigures> classes;
  std::unordered_set<BoardBits> done;
  // Drops records of classes outside this build and repeats; binary_search needs `all` in
  // ascending order.
  for (ClassFigures& figures : finished.classes)
    if (std::ranges::binary_search(all, figures.pattern) && done.insert(figures.pattern).second)
      classes.push_back(std::move(figures));

  // Resumed classes count as finished from the start, so classes and resumed begin equal.
  AtlasProgress progress{classes.size(), all.size(), classes.size(), 0, 0};
  std::vector<GoalAndFrom> items;
  for (const BoardBits pattern : all) {
    const std::uint64_t arrangements = ArrangementCount(std::popcount(pattern));
    progress.totalArrangements += arrangements;
    if (done.contains(pattern))
      progress.arrangements += arrangements;
    else
      items.push_back({pattern, pattern});
  }
  if (build.progress) build.progress(progress);

  bool written = true;
  MeasureAll(items, build.threads, std::move(stop), [&](std::size_t index, const Difficulty& difficulty) {
    ClassFigures figures{items[index].goal, difficulty.layerSizes};
    std::string record;
    // Side-file records use the pattern itself as key; flushing each one means an interruption
    // loses at most the record being written.
    atlas_codec::PutRecord(record, figures.pattern, figures);
    written = written && (out << record << std::flush);
    classes.push_back(std::move(figures));
    ++progress.classes;
    progress.arrangements += difficulty.arrangements;
    if (build.progress) build.progress(progress);
  });
  out.close();
  if (!written || !out) throw AtlasError(side.string() + ": cannot be written");
  // Stopped early: the side file keeps the finished classes for the next build.
  if (classes.size() < all.size()) return false;

  ReplaceAtlasFile(file, AtlasBytes(build.mostPieces, classes));
  std::filesystem::remove(side, error);
  return true;
}

}  // namespace search
