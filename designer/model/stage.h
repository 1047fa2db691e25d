// One stage of the set: its pattern now, and what the opened file held for it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/cell_grid.h"
#include "search/board_bits.h"
#include "settings/settings_file.h"

namespace designer {

inline constexpr int kRows = game::kBoardSize;

// The bit of a pattern's cell, row and column 1 to 5.
constexpr search::BoardBits CellBit(int row, int column) {
  return search::BoardBits{1} << (game::kBoardSize * (row - 1) + column - 1);
}

// A stage as the opened file holds it: what the game reads of it, and its lines as stored (bytes of
// the file's code page), which a save writes back unchanged while the stage keeps this pattern.
struct StoredStage {
  // Rows 1 to 5 as the game reads them; nothing when the key is missing.
  std::array<std::optional<std::string>, kRows> rows;
  settings::StageRecord record;  // as the game reads it
  search::BoardBits goal = 0;    // the pattern the rows give

  std::vector<std::string> leading;  // blank lines and comments before the section's header
  // The stage's title: the comment just above its header, without its ";" and the blanks at its
  // ends; nothing when the line above the header is no comment.
  std::optional<std::string> title;
  std::array<std::optional<std::string>, kRows> rowLines;
  std::optional<std::string> countLine;
  std::optional<std::string> nameLine;
  std::vector<std::string> otherLines;  // every other line of the section, in order
  bool strayBytes = false;              // some line holds bytes that no character of the code page spells
};

struct Stage {
  search::BoardBits goal = 0;
  std::shared_ptr<const StoredStage> stored;  // null for a stage the designer added
  // Set by SetStartingRecords: the record is worst + 1, held by this name.
  std::optional<std::string> holder;
  // Set by the user: the record's moves (for this pattern alone) and its holder's name, each over
  // what the stage had; and the stage's title over the stored one.
  std::optional<std::int16_t> best;
  std::optional<std::string> name;
  std::optional<std::string> title;

  // Whether the stage's rows and record are still those stored.
  bool AsStored() const { return stored != nullptr && stored->goal == goal; }

  // A stage as a file holds it, nothing changed.
  static Stage Of(std::shared_ptr<const StoredStage> stored) {
    Stage stage;
    stage.goal = stored->goal;
    stage.stored = std::move(stored);
    return stage;
  }
};

}  // namespace designer
