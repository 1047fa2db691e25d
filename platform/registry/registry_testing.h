// Hooks for the tests of the registry and of its callers; nothing else calls them.
#pragma once

#include <filesystem>
#include <string>

namespace registry::testing {

// From now on the user's store files are looked for in user_folder, the default store files in
// default_folder alone, and %PROGRAMDIR% stands for program_folder. A folder that does not exist
// holds no store.
__attribute__((visibility("default"))) void SetStoreFolders(std::filesystem::path user_folder,
                                                            std::filesystem::path default_folder,
                                                            std::string program_folder);

// Back to the user's configuration folder and the program's folders.
__attribute__((visibility("default"))) void ResetStoreFolders();

}  // namespace registry::testing
