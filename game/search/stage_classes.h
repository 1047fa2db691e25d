// Stages in classes of the same figures. Turns, mirrors and moves of the board leave a stage's
// figures as they are (the pushes only trade places), and so does swapping pieces with empty
// cells: a push moves cells, whatever they hold, so it takes the complements of two arrangements
// to each other just as it takes the arrangements. A class thus holds patterns of k and of 25 - k
// pieces, and is named by its canonical pattern: the least image of whichever side has at most
// twelve pieces.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "search/board_bits.h"

namespace search {

// The most pieces of a class's canonical pattern: the smaller side of a complement pair.
constexpr int kMostClassPieces = kCellCount / 2;

// How many classes there are of each number of pieces, 0 to 12, as StageClasses lists them.
constexpr std::array<std::size_t, kMostClassPieces + 1> kClassesOfPieces = {0,    1,    5,     19,    88,    309,  975,
                                                                            2537, 5637, 10510, 16740, 22734, 26500};

// The canonical pattern of the pattern's class; 0 for the empty and the full board.
BoardBits ClassOf(BoardBits pattern);

// The canonical patterns of every class whose patterns hold 1 to `mostPieces` pieces (and so
// 25 - mostPieces to 24), ascending, each once. All classes, about 84 000, take a second.
std::vector<BoardBits> StageClasses(int mostPieces = kMostClassPieces);

}  // namespace search
