// The scene: background, goal marks, pieces (wrapped at the board's edges while a line slides),
// the selector and the stage caption, composed from the game's fields, which it only reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/form1_fields.h"
#include "presentation/drawing_library.h"
#include "presentation/scene_draws.h"
#include "presentation/scene_picture.h"

namespace presentation {

// What the frame last drawn on a surface drew there, so that the next frame need only be drawn
// where it differs. It takes the surface to show that frame until then: whatever else changes the
// surface (clearing it, drawing on it, another font) must make it Forget.
class FrameMemory {
 public:
  // The next frame is drawn whole.
  void Forget() {
    draws_.clear();
    dc_ = 0;
  }

 private:
  friend void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library,
                        FrameMemory& memory);
  std::int16_t dc_ = 0;
  SceneDraws draws_;
  SceneDraws next_;         // storage for the next frame's draws
  std::vector<Rect> area_;  // storage for where the next frame differs
};

// Draws the whole scene as the fields give it and refreshes the surface. The window advances a
// running slide first (AdvanceSlide), so that the frame shows the step it has just taken.
void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library);

// The same frame over the one in `memory`, drawn again only where the two differ (RedrawArea):
// the surface ends up with the same pixels as a whole frame gives.
void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library, FrameMemory& memory);

// The frame's draws, in order; the caption's places come from the picture's text measures.
SceneDraws ComposeScene(const game::Form1Fields& f, ScenePicture& picture);

// The image of a piece whose tear counter is n.
std::int32_t TearImage(std::int16_t n);

// The stage number as captioned: "0" before a number below 10.
std::string StageText(std::int16_t stageNo);

}  // namespace presentation
