// The game's title, and the resource ids of the program's own pictures.
#pragma once

#include <cstdint>

namespace dialogs {

// The main window's caption, the application's title and the about box's title line.
inline constexpr char kGameTitle[] = "霧紋（きりもん）";

constexpr std::uint16_t kIconPictureId = 1;      // the magenta eye, 32 x 32, 16 colours
constexpr std::uint16_t kDialogPictureId = 101;  // the night sky behind the stage-clear dialog

}  // namespace dialogs
