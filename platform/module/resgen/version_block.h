// The binary version resource (VS_VERSIONINFO) built from a version description.
#pragma once

#include <cstdint>
#include <vector>

#include "version_description.h"

namespace resgen {

// A tree of version blocks: each block is a length, a value length, a type (0 binary, 1 text), a
// UTF-16 key, a value and child blocks, every part aligned to four bytes. Throws
// std::runtime_error on text that is not UTF-8 or on a block longer than 65535 bytes.
std::vector<std::uint8_t> BuildVersionBlock(const VersionDescription& description);

}  // namespace resgen
