// The real main window for the benchmarks that run inside one process: loaded from the
// benchmarks' settings file with the real drawing library, and shown on the offscreen platform.
// Every frame it draws is counted on its way to the library.
#pragma once

#include <cstdint>
#include <memory>

#include "app/form1.h"
#include "bench_environment.h"
#include "counting_library.h"
#include "forms/runtime.h"

namespace bench {

// Boards laid out over the settings file's checkerboard goal (goal cells where row + column is
// even), with no slide running.
enum class Board {
  Still,    // 12 pieces, none on a goal cell: a tick draws nothing
  Weeping,  // 15 pieces, 6 of them resting on goal cells at different points of their tears
};
void Arrange(game::Form1Fields& fields, Board board);

// Pushes column 2 up from the bottom lane, its top piece crossing the top edge: the frame shows
// the slide `step` (1 to 3) steps out once the next DrawBoard has advanced it.
void StartSlide(game::Form1Fields& fields, std::int16_t step);

class GameWindow {
 public:
  // Shown, with its first paints done and its timer running.
  GameWindow(int& argc, char** argv);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  app::Form1& Form() { return *form_; }
  long Frames() const { return library_.frames; }

 private:
  BenchEnvironment environment_;
  forms::Runtime runtime_;
  test_support::CountingLibrary library_;
  std::unique_ptr<app::Form1> form_;
};

}  // namespace bench
