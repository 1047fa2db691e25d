// Loading a library by its file name, with an account of where it was looked for.
#pragma once

#include <string>
#include <vector>

#include "win32/module.h"

namespace module_layer {

struct LoadAttempt {
  std::vector<std::string> fileNames;  // the shared-object names tried, in order
  std::string programFolder;           // looked in first
  std::string path;                    // the file loaded, on success
  std::string failure;                 // the loader's message for a file that exists but did not load
};

// The shared-object names a library name stands for: "X.dll" (any case, or no extension) gives
// libX.so then X.so; a name ending in ".so" or holding ".so." and a path with a '/' stand for
// themselves.
std::vector<std::string> LibraryFileNames(const std::string& name);

// LoadLibraryA with the account of the search: every file name in the program's folder first,
// then every file name through the system's own library search.
HMODULE LoadLibraryReporting(const char* name, LoadAttempt& attempt);

}  // namespace module_layer
