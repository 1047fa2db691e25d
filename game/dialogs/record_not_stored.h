// What the stage-clear dialog tells the player when a new record could not be stored: the reason
// in words, from the error the settings file's write left.
#pragma once

#include <string>

#include "win32/types.h"

namespace dialogs {

// The message's lines, separated by the dialog's line break.
std::string RecordNotStoredMessage(DWORD error);

}  // namespace dialogs
