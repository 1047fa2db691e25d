/*
 * Lays out benchmark boards directly in the form's fields and opens the real main window.
 * GameWindow builds its environment, runtime and form in member order, shows the form and handles
 * pending events, and unloads the form on destruction.
 */
#include "game_window.h"

#include <QCoreApplication>

#include "forms/form.h"

namespace bench {
namespace {

// Checkerboard goal: (1, 1) is a goal cell and (1, 2) is not.
bool IsGoal(int row, int column) { return (row + column) % 2 == 0; }

}  // namespace

void ArrangeWeeping(game::Form1Fields& fields) {
  fields.BoardCells.Fill(game::kFalse);
  fields.TearTicks.Fill(0);
  fields.SlideX.Fill(0);
  fields.SlideY.Fill(0);
  fields.SlideLine = game::kNoSlide;
  fields.SlideStep = game::kNoSlide;
  fields.Cleared = game::kFalse;
  fields.CursorPos = 6;
  // First pass: every non-goal cell gets a piece; rows 1 and 3 are then rewritten below.
  for (int r = 1; r <= game::kBoardSize; ++r)
    for (int c = 1; c <= game::kBoardSize; ++c)
      if (!IsGoal(r, c)) fields.BoardCells(r, c) = game::kTrue;
  // Rows 1 and 3 put their pieces on the goal cells instead; (1, 2) keeps its piece.
  std::int16_t tears = 1;
  for (int r : {1, 3}) {
    for (int c = 1; c <= game::kBoardSize; ++c) {
      // Skipping (1, 2) keeps the piece the first pass put there.
      if (c == 2 && r == 1) continue;
      fields.BoardCells(r, c) = IsGoal(r, c) ? game::kTrue : game::kFalse;
      // Tear ticks count up 1, 2, 3 … in the order the goal cells are reached, row 1 before row 3,
      // so each resting piece is at a different point of its tear.
      if (IsGoal(r, c)) fields.TearTicks(r, c) = tears++;
    }
  }
}

void StartSlide(game::Form1Fields& fields, std::int16_t step) {
  fields.CursorPos = 6;
  fields.SlideLine = 6;
  fields.SlideStep = step;
}

// environment_ is declared before runtime_ and form_, so the environment variables are set before
// the runtime starts.
GameWindow::GameWindow(int& argc, char** argv) : runtime_(argc, argv), form_(forms::New<app::Form1>()) {
  form_->Show();
  // Handles the pending show and paint events before the constructor returns.
  QCoreApplication::processEvents();
}

GameWindow::~GameWindow() { form_->Unload(); }

}  // namespace bench
