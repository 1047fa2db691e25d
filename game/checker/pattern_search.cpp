// stage_pattern_search: a stage designer's tool, built with the checker and not installed. It
// measures candidate patterns with the checker's search and looks for the hardest patterns of a
// number of pieces: those whose worst arrangement needs the most pushes.
//
//   stage_pattern_search measure < candidates   one candidate per block: a name line, then the
//                                               five rows of its text form ('#' and '.')
//   stage_pattern_search all PIECES [COUNT]      every pattern of PIECES pieces, once per puzzle;
//                                               prints the COUNT hardest (10)
//   stage_pattern_search climb PIECES [TRIES] [SEED]
//                                               a random walk that moves one piece at a time and
//                                               keeps the harder pattern; prints every new best
//
// Each pattern is printed as: pieces, worst, mean, then its five rows on one line.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gameplay/board_text.h"
#include "search/board_bits.h"
#include "search/pattern_symmetry.h"
#include "search/push_search.h"

namespace {

using search::BoardBits;

struct Measured {
  int worst = 0;
  double mean = 0;
  bool operator<(const Measured& other) const { return worst != other.worst ? worst < other.worst : mean < other.mean; }
};

Measured Measure(BoardBits pattern) {
  const search::Difficulty difficulty = search::MeasureDifficulty(pattern, pattern);
  return {difficulty.worst, difficulty.mean};
}

std::string OneLine(BoardBits pattern) {
  std::string text = game::GridText(search::GridOf(pattern));
  std::ranges::replace(text, '\n', ' ');
  return text;
}

void Print(BoardBits pattern, const Measured& measured, const std::string& name = {}) {
  std::cout << std::popcount(pattern) << '\t' << measured.worst << '\t' << measured.mean << '\t' << OneLine(pattern);
  if (!name.empty()) std::cout << '\t' << name;
  std::cout << std::endl;
}

int MeasureCandidates() {
  std::map<BoardBits, std::string> seen;  // by puzzle, the first name
  for (std::string name; std::getline(std::cin, name);) {
    if (name.empty()) continue;
    std::string rows;
    for (int r = 0; r < game::kBoardSize; ++r) {
      std::string row;
      std::getline(std::cin, row);
      rows += row + '\n';
    }
    const BoardBits pattern = search::BitsOf(game::GridFromText(rows));
    const auto [first, added] = seen.emplace(search::CanonicalPattern(pattern), name);
    Print(pattern, Measure(pattern), added ? name : name + " (same puzzle as " + first->second + ")");
  }
  return 0;
}

int AllPatterns(int pieces, int count) {
  std::vector<std::pair<Measured, BoardBits>> measured;
  std::vector<bool> seen(std::size_t{1} << search::kCellCount);
  for (BoardBits pattern = (BoardBits{1} << pieces) - 1; pattern <= search::kAllCells;
       pattern = search::NextWithSameCount(pattern)) {
    const BoardBits puzzle = search::CanonicalPattern(pattern);
    if (!seen[puzzle]) {
      seen[puzzle] = true;
      measured.emplace_back(Measure(puzzle), puzzle);
    }
    if (pieces == 0) break;
  }
  std::ranges::sort(measured, [](const auto& a, const auto& b) { return b.first < a.first; });
  std::cerr << measured.size() << " puzzles of " << pieces << " pieces\n";
  for (int i = 0; i < count && i < static_cast<int>(measured.size()); ++i) Print(measured[i].second, measured[i].first);
  return 0;
}

int Climb(int pieces, int tries, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> anyCell(0, search::kCellCount - 1);
  BoardBits pattern = 0;
  while (std::popcount(pattern) < pieces) pattern |= BoardBits{1} << anyCell(random);
  Measured best = Measure(pattern);
  Print(pattern, best);
  std::map<BoardBits, Measured> known{{search::CanonicalPattern(pattern), best}};
  for (int i = 0; i < tries; ++i) {
    const auto cellWhere = [&](bool piece) {
      BoardBits cell = 0;
      do cell = BoardBits{1} << anyCell(random);
      while (((pattern & cell) != 0) != piece);
      return cell;
    };
    const BoardBits from = cellWhere(true), to = cellWhere(false);
    const BoardBits next = (pattern & ~from) | to;
    const BoardBits puzzle = search::CanonicalPattern(next);
    const auto it = known.find(puzzle);
    const Measured measured = it != known.end() ? it->second : known.emplace(puzzle, Measure(next)).first->second;
    if (best < measured) Print(next, measured);
    if (!(measured < best)) {
      pattern = next;
      best = measured;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto number = [&](int i, int fallback) { return argc > i ? std::atoi(argv[i]) : fallback; };
  if (mode == "measure") return MeasureCandidates();
  if (mode == "all" && argc > 2) return AllPatterns(number(2, 0), number(3, 10));
  if (mode == "climb" && argc > 2) return Climb(number(2, 0), number(3, 200), static_cast<unsigned>(number(4, 1)));
  std::cerr << "usage: stage_pattern_search measure | all PIECES [COUNT] | climb PIECES [TRIES] [SEED]\n";
  return 2;
}
