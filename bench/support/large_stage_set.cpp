/*
 * Builds a stage file in memory with CRLF line endings: a header with the stage count, then a
 * section for each stage. Each section holds five rows of five characters with 3 to 12 pieces
 * placed by a pseudo-random generator seeded with a constant, so equal counts always give equal
 * bytes.
 */
#include "large_stage_set.h"

#include <cstdint>

namespace bench {

std::string LargeStageSetText(int stages) {
  std::string text = "; stages\r\n\r\n[ringshift]\r\nmax_number=" + std::to_string(stages) + "\r\n";
  std::uint32_t state = 2024;
  for (int stage = 1; stage <= stages; ++stage) {
    text += "\r\n; stage " + std::to_string(stage) + "\r\n[puzzle_no." + std::to_string(stage) + "]\r\n";
    // stage % 10 runs from 0 to 9: stage 7 gets 10 pieces and stage 10 gets 3.
    const int pieces = 3 + stage % 10;
    std::string cells(25, '0');
    for (int placed = 0; placed < pieces;) {
      state = state * 1103515245u + 12345u;
      char& cell = cells[(state >> 16) % 25];
      // A cell that is already taken is drawn again, so exactly `pieces` distinct cells get a '1'.
      if (cell == '0') {
        cell = '1';
        ++placed;
      }
    }
    for (int row = 0; row < 5; ++row)
      text += "data_no." + std::to_string(row + 1) + "=" + cells.substr(static_cast<std::size_t>(row) * 5, 5) + "\r\n";
    // The stored record is the piece count plus 10, e.g. 13 for three pieces.
    text += "clear_count=" + std::to_string(10 + pieces) + "\r\nname=\x96\xb6\x82\xcc\x94\xd4\x90\x6c\r\n";
  }
  return text;
}

}  // namespace bench
