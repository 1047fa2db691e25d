// ringshift-stages --atlas: builds the atlas of every stage class's figures on worker threads,
// telling on standard error how far it is and how long it has left. An interrupt (Ctrl+C) or a
// termination request stops it with what was measured kept, and the same command goes on from
// there.
#pragma once

#include <filesystem>
#include <ostream>

namespace checker {

enum class AtlasOutcome { Written, Interrupted, Failed };

AtlasOutcome BuildAtlasFile(const std::filesystem::path& file, int mostPieces, unsigned threads, std::ostream& err);

}  // namespace checker
