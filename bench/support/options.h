// A benchmark's whole-number options, given as --name=N.
#pragma once

#include <cstdlib>
#include <cstring>

namespace bench {

// The value of `name` (as "--runs") on the command line, or fallback.
inline int IntOption(int argc, char** argv, const char* name, int fallback) {
  const std::size_t length = std::strlen(name);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return std::atoi(argv[i] + length + 1);
  return fallback;
}

}  // namespace bench
