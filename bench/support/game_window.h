// The real main window for the benchmarks that run inside one process: loaded from the
// benchmarks' settings file with the real drawing library, and shown on the offscreen platform.
// Every frame it draws is counted on its way to the library.
#pragma once

#include <cstdint>
#include <memory>

#include "app/form1.h"
#include "bench_environment.h"
#include "forms/runtime.h"
#include "presentation/drawing_library.h"

namespace bench {

// The real library, counting frames (each DrawBoard starts one with StartDraw).
class CountingLibrary : public presentation::DrawingLibrary {
 public:
  long frames = 0;
  std::int32_t OpenUsedColors() override { return real_.OpenUsedColors(); }
  std::int32_t CloseUsedColors() override { return real_.CloseUsedColors(); }
  std::int32_t StartDraw(std::int16_t hdc) override { return ++frames, real_.StartDraw(hdc); }
  std::int32_t EndDraw(std::int16_t hdc) override { return real_.EndDraw(hdc); }
  std::int32_t DrawBitmap(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t id,
                          std::uint32_t rop) override {
    return real_.DrawBitmap(hdc, x, y, id, rop);
  }
  std::int32_t DrawBitmap3(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                           std::int32_t sourceHeight, std::int32_t id, std::uint32_t rop) override {
    return real_.DrawBitmap3(hdc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, id, rop);
  }

 private:
  presentation::DrawingLibrary& real_ = presentation::RingshiftLibrary();
};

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
  CountingLibrary library_;
  std::unique_ptr<app::Form1> form_;
};

}  // namespace bench
