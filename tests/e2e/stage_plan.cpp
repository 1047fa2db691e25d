// Plans the keys that clear a stage in the running game. The game's scrambles are fixed by the
// order of its stage loads, so replaying the same loads here gives the board the player sees;
// the search over arrangements then finds the fewest pushes, and the selector's way to each.
//
//   stage_plan <selector position> <stage delta>...
// prints one key name per line: Left, Right or space, and the goal and the dealt board to stderr.
// The settings file is found as the game finds it.
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "gameplay/board.h"
#include "gameplay/board_text.h"
#include "gameplay/stage_loading.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "settings/settings_file.h"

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
  std::cerr << "stage " << f.StageNo << ", goal:\n"
            << game::GridText(f.GoalCells) << "dealt:\n"
            << game::GridText(f.BoardCells);

  for (std::int16_t target : search::ShortestPushes(search::BitsOf(f.BoardCells), search::BitsOf(f.GoalCells))) {
    // Left raises the position by one, Right lowers it, both with wrap-around.
    constexpr int kPositions = game::kSelectorPositions;
    const int up = (target - selector + kPositions) % kPositions;
    const bool left = up <= kPositions / 2;
    for (int i = 0; i < (left ? up : kPositions - up); ++i) std::cout << (left ? "Left" : "Right") << '\n';
    std::cout << "space\n";
    selector = target;
  }
  return 0;
}
