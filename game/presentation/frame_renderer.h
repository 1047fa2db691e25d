// The scene: background, goal marks, pieces (wrapped at the board's edges while a line slides),
// the selector and the stage caption, composed anew on every call from the game's fields, which it
// only reads.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/form1_fields.h"
#include "presentation/drawing_library.h"
#include "presentation/scene_picture.h"

namespace presentation {

// Draws the whole scene as the fields give it and refreshes the surface. The window advances a
// running slide first (AdvanceSlide), so that the frame shows the step it has just taken.
void DrawScene(const game::Form1Fields& f, ScenePicture& picture, DrawingLibrary& library);

// The image of a piece whose tear counter is n.
std::int32_t TearImage(std::int16_t n);

// The stage number as captioned: "0" before a number below 10.
std::string StageText(std::int16_t stageNo);

}  // namespace presentation
