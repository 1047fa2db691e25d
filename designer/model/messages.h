// What the designer tells the user about a stage file, in the words of its window.
#pragma once

#include <string>
#include <vector>

#include "win32/types.h"

namespace designer {

// Why the file cannot be opened, from the platform's reason (ERROR_FILE_NOT_FOUND, ...).
std::string CannotReadMessage(const std::string& file, DWORD error);
std::string NotAStageFileMessage(const std::string& file);
// The sections the game does not read as stages, which a save keeps.
std::string OtherSectionsNotice(const std::vector<std::string>& names);
// The file holds bytes that no character of its code page spells, which a save writes as "?".
std::string RewritingNotice();
// A save asked for before the worst cases its records follow were measured.
std::string NotMeasuredMessage();
// Why a save failed, from the platform's reason.
std::string CannotSaveMessage(const std::string& file, DWORD error);

}  // namespace designer
