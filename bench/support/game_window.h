// The real main window for the benchmarks that run inside one process: loaded from the
// benchmarks' settings file with the real drawing library, and shown on the offscreen platform.
#pragma once

#include <cstdint>
#include <memory>

#include "app/form1.h"
#include "bench_environment.h"
#include "forms/runtime.h"

namespace bench {

// A board laid out over the settings file's checkerboard goal (goal cells where row + column is
// even), with no slide running: 15 pieces, 6 of them resting on goal cells at different points of
// their tears.
void ArrangeWeeping(game::Form1Fields& fields);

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

 private:
  BenchEnvironment environment_;
  forms::Runtime runtime_;
  std::unique_ptr<app::Form1> form_;
};

}  // namespace bench
