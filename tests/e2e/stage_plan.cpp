// Plans the keys that clear a stage in the running game. The game's scrambles are fixed by the
// order of its stage loads, so replaying the same loads here gives the board the player sees;
// a breadth-first search then finds the fewest pushes, and the selector's way to each.
//
//   stage_plan <selector position> <stage delta>...
// prints one key name per line: Left, Right or space, and the goal and the dealt board to stderr.
// The settings file is found as the game finds it.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <queue>
#include <vector>

#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "gameplay/slide.h"
#include "gameplay/stage_loading.h"
#include "settings/settings_file.h"

namespace {

using Bits = std::uint32_t;

Bits Pack(const game::CellGrid& grid) {
  Bits bits = 0;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      if (grid(r, c) == game::kTrue) bits |= 1u << ((r - 1) * 5 + (c - 1));
  return bits;
}

Bits Pushed(Bits board, std::int16_t position) {
  game::Form1Fields f;
  game::ResetBoard(f);
  for (int i = 0; i < 25; ++i) f.BoardCells(i / 5 + 1, i % 5 + 1) = (board >> i & 1u) ? game::kTrue : game::kFalse;
  f.SlideLine = position;
  f.SlideStep = game::kCommitStep;
  game::AdvanceSlide(f);
  return Pack(f.BoardCells);
}

std::vector<std::int16_t> FewestPushes(Bits start, Bits goal) {
  std::map<Bits, std::pair<Bits, std::int16_t>> came_from{{start, {start, -1}}};
  std::queue<Bits> open;
  open.push(start);
  while (!open.empty() && !came_from.count(goal)) {
    const Bits board = open.front();
    open.pop();
    for (std::int16_t p = 0; p < 20; ++p) {
      const Bits next = Pushed(board, p);
      if (came_from.emplace(next, std::make_pair(board, p)).second) open.push(next);
    }
  }
  std::vector<std::int16_t> pushes;
  for (Bits at = goal; at != start; at = came_from.at(at).first) pushes.insert(pushes.begin(), came_from.at(at).second);
  return pushes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: stage_plan <selector position> <stage delta>...\n";
    return 2;
  }
  int selector = std::atoi(argv[1]);
  game::Form1Fields f;
  game::ResetBoard(f);
  f.StageCount = settings::ReadStageCount();
  runtime::Rnd rnd;
  for (int i = 2; i < argc; ++i)
    game::LoadStage(f, static_cast<std::int16_t>(std::atoi(argv[i])), rnd, settings::ReadPatternRow);
  std::cerr << "stage " << f.StageNo << ", goal:\n" << game::GridText(f.GoalCells) << "dealt:\n" << game::GridText(f.BoardCells);

  for (std::int16_t target : FewestPushes(Pack(f.BoardCells), Pack(f.GoalCells))) {
    // Left raises the position by one, Right lowers it, both with wrap-around.
    const int up = (target - selector + 20) % 20;
    const bool left = up <= 10;
    for (int i = 0; i < (left ? up : 20 - up); ++i) std::cout << (left ? "Left" : "Right") << '\n';
    std::cout << "space\n";
    selector = target;
  }
  return 0;
}
