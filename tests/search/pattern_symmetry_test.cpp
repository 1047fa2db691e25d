/*
 * Checks that SamePuzzle treats a pattern's mirror images, quarter turns and moves (which wrap
 * round the board's edges) as one puzzle, and tells it apart from patterns of another shape or
 * piece count.
 */
#include <gtest/gtest.h>

#include "gameplay/board_text.h"
#include "search/pattern_symmetry.h"

namespace search {
namespace {

TEST(PatternSymmetry, TurnedMirroredAndMovedPatternsAreTheSamePuzzle) {
  // An ell of five pieces: three down the first column and two more along the third row.
  const BoardBits ell = BitsOf(game::GridFromText("#.... #.... ###.. ..... ....."));
  const char* const same[] = {
      "....# ....# ..### ..... .....", "..... ..... ###.. #.... #....", "..... ..... ..### ....# ....#",  // mirrored
      "###.. #.... #.... ..... .....", "..### ....# ....# ..... .....",                                   // turned
      ".#... .#... .###. ..... .....", "##..# ..... ..... ....# ....#",                                   // moved
  };
  // The last moved image shifts the ell three rows down and four columns right, wrapping past both
  // edges.
  for (const char* image : same) EXPECT_TRUE(SamePuzzle(ell, BitsOf(game::GridFromText(image)))) << image;
  for (const char* other :
       {"#.... #.... ##... ..... .....", "#.... #.... #.##. ..... .....", "#.... .#... ###.. ..... ....."})
    EXPECT_FALSE(SamePuzzle(ell, BitsOf(game::GridFromText(other)))) << other;
}

}  // namespace
}  // namespace search
