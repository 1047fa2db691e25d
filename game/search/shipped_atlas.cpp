/*
 * Reads the shipped atlas from the first candidate path that exists.
 */
#include "search/shipped_atlas.h"

#include <system_error>
#include <vector>

#include "runtime/folders.h"

namespace search {

FoundAtlas LoadFirstAtlas(std::span<const std::filesystem::path> candidates) {
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    // The error_code form counts a path that cannot be checked as absent instead of throwing.
    if (!std::filesystem::exists(candidate, error)) continue;
    try {
      return {std::make_shared<const Atlas>(Atlas::Load(candidate)), {}};
    } catch (const AtlasError& atlasError) {
      // An unreadable file ends the search; later candidates are not tried.
      return {nullptr, atlasError.what()};
    }
  }
  return {};
}

FoundAtlas FindShippedAtlas() {
  const std::vector<std::filesystem::path> candidates = runtime::ShippedFileCandidates(kShippedAtlasName, "ringshift");
  return LoadFirstAtlas(candidates);
}

}  // namespace search
