// Where a surface that shows one frame must be drawn again to show the next.
#pragma once

#include <vector>

#include "presentation/scene_draws.h"

namespace presentation {

// Rectangles that do not overlap, outside which the two frames give the same pixels: the places of
// the draws that only one of them makes, widened until every draw of `after` that cannot be drawn
// in part (SceneDraw::Divisible) lies wholly inside one rectangle or outside them all. Text lies
// outside the rectangle around them all, since a surface takes any drawing to cover the text under
// the rectangle around what was drawn. Empty when the frames are the same.
//
// Drawn over the old frame in `after`'s order, the parts of its divisible draws inside the
// rectangles and its other draws that lie inside them give the new frame to the pixel: outside the
// rectangles the same draws cover every pixel, in the same order, in both frames.
//
// Into `area`, whose storage it reuses.
void RedrawArea(const SceneDraws& before, const SceneDraws& after, std::vector<Rect>& area);

}  // namespace presentation
