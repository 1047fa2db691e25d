// Where the store files of a root key are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

struct StoreFiles {
  // The user's store: the file that holds the user's keys and that would take every change.
  std::optional<std::filesystem::path> user;
  // Candidates for the default shipped with the program, in order; the first that exists is read.
  std::vector<std::filesystem::path> defaults;
  // What %PROGRAMDIR% in the default stands for.
  std::string program_folder;
};

// For the root key called root_name ("HKEY_LOCAL_MACHINE"): the user's store
// <config>/<owner>/registry/<root_name>.reg, where <config> is $XDG_CONFIG_HOME (when absolute) or
// else ~/.config, and the defaults <program folder>/registry/<root_name>.reg and
// <program folder>/../share/<owner>/registry/<root_name>.reg.
StoreFiles LocateStore(std::string_view root_name);

}  // namespace registry
