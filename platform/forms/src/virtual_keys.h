// Key codes of KeyDown from Qt's key events.
#pragma once

#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace forms::detail {

// The platform's virtual-key code of the key, or 0 for a key that has none.
std::int16_t VirtualKeyOf(const QKeyEvent& event);
std::int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace forms::detail
