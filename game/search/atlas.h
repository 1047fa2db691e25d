// The atlas: the figures of every stage class, measured once, so that a stage's worst, mean and
// arrangements at each distance are a lookup instead of a search. One file holds the classes of
// 1 to a number of pieces (and their complements); its format is in the README.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "search/push_search.h"

namespace search {

// The figures of one class as an atlas keeps them: all the others follow from the arrangements at
// each distance.
struct ClassFigures {
  BoardBits pattern = 0;                  // the class's canonical pattern
  std::vector<std::uint64_t> layerSizes;  // [d]: the arrangements that need exactly d pushes

  bool operator==(const ClassFigures&) const = default;
};

// Worst, mean and arrangements from the layer sizes, as a search gives them; no `from`.
Difficulty FiguresOf(std::span<const std::uint64_t> layerSizes);

// A file that is no atlas, is damaged or cut short, or cannot be read or written; what() says
// which, naming the file.
class AtlasError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Atlas {
 public:
  // The atlas in a file; throws AtlasError.
  static Atlas Load(const std::filesystem::path& file);
  // The atlas in a file's bytes; throws AtlasError naming `name`.
  static Atlas Parse(std::string_view bytes, std::string_view name);

  // Classes of 1 to MostPieces() pieces are in the atlas, with their complements.
  int MostPieces() const { return mostPieces_; }
  std::size_t ClassCount() const { return patterns_.size(); }
  // The classes in ascending order of their canonical patterns.
  ClassFigures Class(std::size_t index) const;

  // The figures of the pattern's class; nothing when the atlas does not cover its pieces, and for
  // the empty and the full board.
  std::optional<Difficulty> Find(BoardBits pattern) const;

 private:
  int mostPieces_ = 0;
  std::vector<BoardBits> patterns_;
  std::vector<std::uint32_t> firstLayer_;  // class i's layers are [firstLayer_[i], firstLayer_[i + 1])
  std::vector<std::uint32_t> layers_;
};

// The bytes of an atlas of the classes of 1 to `mostPieces` pieces; the classes in any order.
std::string AtlasBytes(int mostPieces, std::span<const ClassFigures> classes);

// Writes the bytes to a file beside `file` and then puts it in its place, so that the file is
// never seen half written; throws AtlasError.
void ReplaceAtlasFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace search
