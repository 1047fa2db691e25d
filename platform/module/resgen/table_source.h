// The generated C++ source of a module's resource table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

struct EmbeddedResource {
  std::uint16_t type = 0;
  std::uint16_t id = 0;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> bytes;
  std::string origin;  // where the bytes came from, for the comment above them
};

// The source text: the bytes as string literals (which compilers read far faster than lists of
// numbers), the table, and a static object of internal linkage that registers the table with the
// module layer when the module is loaded and withdraws it when it is unloaded.
std::string TableSource(const std::vector<EmbeddedResource>& resources, const std::string& generatedFrom);

}  // namespace resgen
