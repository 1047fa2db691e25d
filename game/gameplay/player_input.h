// The player's keys, the four stage buttons drawn in the scene, and the stage menu's steps.
#pragma once

#include <cstdint>
#include <optional>

#include "gameplay/form1_fields.h"

namespace game {

constexpr std::int16_t kKeySpace = 32;
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyRight = 39;

// Applies a key to the fields; true when the window must be refreshed at once.
bool KeyDown(Form1Fields& f, std::int16_t keyCode);

// The two indexed stage menus; a stage button acts as one of their items.
enum class StageMenu { StageStep, StageStep2 };
struct StageMenuItem {
  StageMenu menu;
  std::int16_t index;
};

// The stage button whose circle holds the point (surface pixels), if any.
std::optional<StageMenuItem> StageButtonAt(float x, float y);

// The stage delta of a menu item: +1/-1 for StageStep, +10/-10 for StageStep2.
std::int16_t StageDelta(StageMenuItem item);

}  // namespace game
