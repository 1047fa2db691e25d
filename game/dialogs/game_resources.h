// Resource ids of the game program's own pictures.
#pragma once

#include <cstdint>

namespace dialogs {

constexpr std::uint16_t kIconPictureId = 1;      // the magenta eye, 32 x 32, 16 colours
constexpr std::uint16_t kDialogPictureId = 101;  // the night sky behind the stage-clear dialog

}  // namespace dialogs
