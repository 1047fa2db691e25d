// The folders the platform layer finds things in: the running program's folder, the user's
// configuration folder, and where data shipped with the program lie.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace runtime {

// The folder that holds the running program file; empty when it cannot be found.
std::filesystem::path ProgramFolder();

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config. Relative values are
// ignored, as the XDG base directories ask; nothing when no home folder is known.
std::optional<std::filesystem::path> UserConfigFolder();

// Where a file shipped with the program may lie, in the order to look: beside the program (the
// build tree and the installed program folder), then in ../share/<owner>/ next to it.
std::vector<std::filesystem::path> ShippedFileCandidates(const std::filesystem::path& relative, std::string_view owner);

}  // namespace runtime
