/*
 * Turns keys into selector moves and slide starts, finds the stage button under a click, and turns
 * stage menu items into stage steps.
 */
#include "gameplay/player_input.h"

#include <cmath>

#include "drawlib/scene_geometry.h"
#include "gameplay/push_lanes.h"

namespace game {
namespace {

constexpr std::int16_t kLastPosition = kSelectorPositions - 1;

// A stage button acts as the menu item with the same step.
StageMenuItem ItemOf(drawlib::StageButton button) {
  switch (button) {
    case drawlib::StageButton::BackOne: return {StageMenu::StageStep, 1};
    // Index 1 steps back and index 0 steps forward, as StageDelta reads them.
    case drawlib::StageButton::BackTen: return {StageMenu::StageStep2, 1};
    case drawlib::StageButton::ForwardTen: return {StageMenu::StageStep2, 0};
    case drawlib::StageButton::ForwardOne: break;
  }
  return {StageMenu::StageStep, 0};
}

}  // namespace

bool KeyDown(Form1Fields& f, std::int16_t keyCode) {
  // Once the board is solved, no key acts until the stage completes.
  if (f.Cleared == kTrue) return false;
  if (keyCode == kKeyRight) {
    // Right lowers the position and wraps from 0 to 19; left raises it and wraps from 19 to 0.
    f.CursorPos = f.CursorPos <= 0 ? kLastPosition : static_cast<std::int16_t>(f.CursorPos - 1);
    return true;
  }
  if (keyCode == kKeyLeft) {
    f.CursorPos = f.CursorPos >= kLastPosition ? std::int16_t{0} : static_cast<std::int16_t>(f.CursorPos + 1);
    return true;
  }
  // The selector may move during a slide, but a new push waits until the slide has committed.
  if (f.SlideLine != kNoSlide) return false;
  if (keyCode == kKeySpace) {
    // AdvanceSlide later turns this position into a line and a direction.
    f.SlideLine = f.CursorPos;
    f.SlideStep = 1;
    return true;
  }
  return false;
}

std::optional<StageMenuItem> StageButtonAt(float x, float y) {
  for (const drawlib::StageButtonPlace& place : drawlib::kStageButtons) {
    // In double precision, as the click test has always measured.
    const double dx = place.x - static_cast<double>(x);
    const double dy = place.y - static_cast<double>(y);
    // The first button whose circle holds the point is chosen, and a point exactly on the rim
    // counts.
    if (std::sqrt(dx * dx + dy * dy) <= drawlib::kStageButtonRadius) return ItemOf(place.button);
  }
  return std::nullopt;
}

std::int16_t StageDelta(StageMenuItem item) {
  const std::int16_t step = item.menu == StageMenu::StageStep ? 1 : 10;
  // For example, {StageStep2, 1} gives -10 and {StageStep, 0} gives +1.
  return item.index == 0 ? step : static_cast<std::int16_t>(-step);
}

}  // namespace game
