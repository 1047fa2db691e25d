/*
 * Writes and reads the atlas file: the magic, five varints (cell count, most pieces, class count,
 * body size, packed size), and then a zlib-compressed body. The body holds one record per class,
 * sorted by pattern, each pattern stored as its difference from the one before. Parse checks every
 * part and lays the classes out flat: patterns_ sorted, every class's layer sizes joined in
 * layers_, and firstLayer_ marking where each class begins. Find maps a pattern to its class and
 * binary-searches patterns_. ReplaceAtlasFile puts a new file in place only once it is fully
 * written.
 */
#include "search/atlas.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <numeric>

#include "runtime/file_read.h"
#include "search/atlas_codec.h"
#include "search/stage_classes.h"

namespace search {
namespace {

using atlas_codec::GetVarint;
using atlas_codec::PutVarint;

constexpr std::string_view kMagic = "RSATLAS1";

// The atlas of every class takes a few MB, and its body uncompressed not many more; anything much
// larger is no atlas.
constexpr std::size_t kMostBytes = runtime::kMaxReadBytes;

// Every reading failure becomes an AtlasError that starts with the file's name.
[[noreturn]] void Refuse(std::string_view name, const std::string& why) {
  throw AtlasError(std::string(name) + ": " + why);
}

std::string Compressed(const std::string& body) {
  // compressBound is zlib's largest possible output, so compress2 always has room; size then
  // shrinks to the real length.
  uLongf size = compressBound(body.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                body.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw AtlasError("cannot compress the atlas");
  packed.resize(size);
  return packed;
}

// zlib's own check sum finds a damaged body.
std::string Uncompressed(std::string_view packed, std::uint64_t size, std::string_view name) {
  // A declared size above the limit is refused before anything is allocated for it.
  if (size > kMostBytes) Refuse(name, "damaged: the body claims " + std::to_string(size) + " bytes");
  std::string body(size, '\0');
  // Output that comes out shorter than the header's body size is refused, as well as any zlib
  // error.
  uLongf got = size;
  if (uncompress(reinterpret_cast<Bytef*>(body.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                 packed.size()) != Z_OK ||
      got != size)
    Refuse(name, "damaged: its body does not uncompress");
  return body;
}

}  // namespace

// Layer d holds the arrangements d pushes deep. For sizes {1, 4, 6} there are 11 arrangements, 16
// pushes in all, a mean of 16/11 and a worst of 2.
Difficulty FiguresOf(std::span<const std::uint64_t> layerSizes) {
  Difficulty figures;
  figures.layerSizes.assign(layerSizes.begin(), layerSizes.end());
  std::uint64_t pushes = 0;
  for (std::size_t d = 0; d < layerSizes.size(); ++d) {
    figures.arrangements += layerSizes[d];
    pushes += layerSizes[d] * d;
  }
  figures.worst = static_cast<int>(layerSizes.size()) - 1;
  figures.mean = static_cast<double>(pushes) / static_cast<double>(figures.arrangements);
  return figures;
}

Atlas Atlas::Load(const std::filesystem::path& file) {
  const runtime::FileContents contents = runtime::ReadRegularFile(file, kMostBytes);
  // A missing file and an unreadable one get different messages; the latter carries the system's
  // error text.
  if (contents.status == runtime::ReadStatus::kMissing) Refuse(file.string(), "no such file");
  if (contents.status != runtime::ReadStatus::kRead)
    Refuse(file.string(), std::string("cannot be read: ") + std::strerror(contents.error));
  return Parse(contents.bytes, file.string());
}

Atlas Atlas::Parse(std::string_view bytes, std::string_view name) {
  if (!bytes.starts_with(kMagic)) Refuse(name, "not an atlas");
  std::size_t at = kMagic.size();
  const auto number = [&](std::string_view what) {
    const std::optional<std::uint64_t> value = GetVarint(bytes, at);
    if (!value) Refuse(name, "cut short in its " + std::string(what));
    return *value;
  };
  const std::uint64_t cells = number("header");
  const std::uint64_t mostPieces = number("header");
  const std::uint64_t classCount = number("header");
  const std::uint64_t bodySize = number("header");
  const std::uint64_t packedSize = number("header");
  if (cells != kCellCount) Refuse(name, "an atlas of another board (" + std::to_string(cells) + " cells)");
  // A body cannot hold more classes than it has bytes.
  if (mostPieces < 1 || mostPieces > kMostClassPieces || classCount > bodySize)
    Refuse(name, "damaged: its header does not fit together");
  // The packed size must account exactly for the bytes after the header: fewer is a cut-short
  // file, more is trailing data.
  if (packedSize != bytes.size() - at)
    Refuse(name, bytes.size() - at < packedSize ? "cut short" : "damaged: bytes beyond its end");

  Atlas atlas;
  atlas.mostPieces_ = static_cast<int>(mostPieces);
  const std::string body = Uncompressed(bytes.substr(at), bodySize, name);
  // A leading 0 means class i's layers are layers_[firstLayer_[i]] up to firstLayer_[i+1], one
  // entry more than classes.
  atlas.firstLayer_.push_back(0);
  std::size_t read = 0;
  BoardBits previous = 0;
  for (std::uint64_t i = 0; i < classCount; ++i) {
    std::optional<ClassFigures> figures = atlas_codec::GetRecord(body, read);
    // A zero difference or one past kAllCells is refused. So the patterns strictly increase, for
    // example 5 then a stored 3 gives 8, and lower_bound can search them.
    if (!figures || figures->pattern == 0 || figures->pattern > kAllCells - previous)
      Refuse(name, "damaged: class " + std::to_string(i + 1) + " cannot be read");
    figures->pattern += previous;
    previous = figures->pattern;
    const std::string problem = atlas_codec::RecordProblem(*figures, atlas.mostPieces_);
    if (!problem.empty()) Refuse(name, "damaged: class " + std::to_string(i + 1) + ": " + problem);
    atlas.patterns_.push_back(figures->pattern);
    atlas.layers_.insert(atlas.layers_.end(), figures->layerSizes.begin(), figures->layerSizes.end());
    atlas.firstLayer_.push_back(static_cast<std::uint32_t>(atlas.layers_.size()));
  }
  // The body must end exactly after the last class.
  if (read != body.size()) Refuse(name, "damaged: bytes beyond its last class");
  // Every class listed once, in order: so all of them are there when there are as many.
  const std::size_t complete =
      std::accumulate(kClassesOfPieces.begin(), kClassesOfPieces.begin() + mostPieces + 1, std::size_t{0});
  if (classCount != complete)
    Refuse(name, "damaged: " + std::to_string(classCount) + " classes, where all of 1 to " +
                     std::to_string(mostPieces) + " pieces are " + std::to_string(complete));
  return atlas;
}

// The index must be below the class count; it is not checked.
ClassFigures Atlas::Class(std::size_t index) const {
  return {patterns_[index], {layers_.begin() + firstLayer_[index], layers_.begin() + firstLayer_[index + 1]}};
}

std::optional<Difficulty> Atlas::Find(BoardBits pattern) const {
  const BoardBits key = ClassOf(pattern);
  const auto found = std::ranges::lower_bound(patterns_, key);
  // A class key of 0 is never looked up.
  if (key == 0 || found == patterns_.end() || *found != key) return std::nullopt;
  const auto index = static_cast<std::size_t>(found - patterns_.begin());
  const std::vector<std::uint64_t> layers(layers_.begin() + firstLayer_[index],
                                          layers_.begin() + firstLayer_[index + 1]);
  return FiguresOf(layers);
}

std::string AtlasBytes(int mostPieces, std::span<const ClassFigures> classes) {
  std::vector<const ClassFigures*> ordered;
  ordered.reserve(classes.size());
  for (const ClassFigures& figures : classes) ordered.push_back(&figures);
  // Sorting lets each record store the difference from the previous pattern, starting from 0. A
  // repeated pattern would store 0, which Parse refuses.
  std::ranges::sort(ordered, {}, &ClassFigures::pattern);
  std::string body;
  BoardBits previous = 0;
  for (const ClassFigures* figures : ordered) {
    atlas_codec::PutRecord(body, figures->pattern - previous, *figures);
    previous = figures->pattern;
  }
  const std::string packed = Compressed(body);
  std::string bytes(kMagic);
  // The header fields go in the same order Parse reads them.
  for (const std::uint64_t value :
       {std::uint64_t{kCellCount}, static_cast<std::uint64_t>(mostPieces), std::uint64_t{classes.size()},
        std::uint64_t{body.size()}, std::uint64_t{packed.size()}})
    PutVarint(bytes, value);
  return bytes + packed;
}

void ReplaceAtlasFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the stream, so a failed write shows in its state before the check.
    out.close();
    if (!out) throw AtlasError(temporary.string() + ": cannot be written");
  }
  std::error_code error;
  // The old atlas stays in place until the complete new file is renamed over it.
  std::filesystem::rename(temporary, file, error);
  if (error) throw AtlasError(file.string() + ": cannot be written: " + error.message());
}

}  // namespace search
