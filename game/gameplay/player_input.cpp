#include "gameplay/player_input.h"

#include <array>
#include <cmath>

#include "gameplay/push_lanes.h"

namespace game {
namespace {

constexpr std::int16_t kLastPosition = kSelectorPositions - 1;
constexpr double kButtonRadius = 23;

struct StageButton {
  double x;
  double y;
  StageMenuItem item;
};

// Tested in this order; the first circle that holds the point wins.
constexpr std::array<StageButton, 4> kStageButtons{{
    {43, 28, {StageMenu::StageStep, 1}},
    {109, 28, {StageMenu::StageStep2, 1}},
    {242, 28, {StageMenu::StageStep2, 0}},
    {308, 28, {StageMenu::StageStep, 0}},
}};

}  // namespace

bool KeyDown(Form1Fields& f, std::int16_t keyCode) {
  if (f.Cleared == kTrue) return false;
  if (keyCode == kKeyRight) {
    f.CursorPos = f.CursorPos <= 0 ? kLastPosition : static_cast<std::int16_t>(f.CursorPos - 1);
    return true;
  }
  if (keyCode == kKeyLeft) {
    f.CursorPos = f.CursorPos >= kLastPosition ? 0 : static_cast<std::int16_t>(f.CursorPos + 1);
    return true;
  }
  if (f.SlideLine != kNoSlide) return false;
  if (keyCode == kKeySpace) {
    f.SlideLine = f.CursorPos;
    f.SlideStep = 1;
    return true;
  }
  return false;
}

std::optional<StageMenuItem> StageButtonAt(float x, float y) {
  for (const StageButton& button : kStageButtons) {
    const double dx = button.x - x;
    const double dy = button.y - y;
    if (std::sqrt(dx * dx + dy * dy) <= kButtonRadius) return button.item;
  }
  return std::nullopt;
}

std::int16_t StageDelta(StageMenuItem item) {
  const std::int16_t step = item.menu == StageMenu::StageStep ? 1 : 10;
  return item.index == 0 ? step : static_cast<std::int16_t>(-step);
}

}  // namespace game
