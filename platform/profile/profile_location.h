// Where a profile file name leads. A bare name reaches one file per user in the user's
// configuration folder; until that file exists, and while it cannot be read, reads see the default
// copy shipped with the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace profile {

struct ProfileLocation {
  std::filesystem::path file;  // the file that is read and written
  // Shipped copies to read, first found first, while file does not exist or cannot be read; never
  // written.
  std::vector<std::filesystem::path> default_copies;
  bool create_folders = false;  // whether a write may create the folders leading to file
};

// "\" separates folders as "/" does, except in a name that starts with "/", which is used as given,
// "\" and all (a path a user chose). An absolute name is used as given, and a relative name with a
// folder in it ("./games.ini", "data\games.ini") is taken from the current folder. A bare name
// ("ringshift.ini") leads to <config>/<stem>/<name>, where <config> is $XDG_CONFIG_HOME or else
// ~/.config, and its default copies lie beside the running program and in ../share/<stem>/ from
// there. An empty name, a bare "." or "..", which would leave the configuration folder, and a name
// that ends in a separator lead nowhere.
std::optional<ProfileLocation> Locate(std::string_view file_name);

}  // namespace profile
