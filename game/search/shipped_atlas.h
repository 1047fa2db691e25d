// Where the programs find the atlas shipped with them: the stage checker and the stage designer
// look by the same rule, where the game finds its other shipped files.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "search/atlas.h"

namespace search {

// The shipped atlas's file name.
inline constexpr std::string_view kShippedAtlasName = "ringshift.atlas";

// An atlas looked for: none is found when no file is there, which is no problem; a file that is
// there and cannot be read gives none, and the problem names the file and says why.
struct FoundAtlas {
  std::shared_ptr<const Atlas> atlas;
  std::string problem;
};

// The first of the candidates that exists, read.
FoundAtlas LoadFirstAtlas(std::span<const std::filesystem::path> candidates);

// ringshift.atlas beside the program (the build tree and the installed program folder), else in
// ../share/ringshift/ beside it.
FoundAtlas FindShippedAtlas();

}  // namespace search
