/*
 * Each ConfigFolder makes a fresh folder under the system's temporary directory, optionally copies
 * a fixture settings file into it as ringshift/ringshift.ini, and deletes the folder and
 * everything in it on destruction. BenchEnvironment sets the offscreen Qt platform and points
 * XDG_CONFIG_HOME at its own folder, for this process and any child that inherits its environment.
 */
#include "bench_environment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

ConfigFolder::ConfigFolder(const std::optional<std::string>& fixture) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ringshift-bench-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the real folder
  // name.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("ringshift bench: cannot make a configuration folder");
    std::exit(1);
  }
  root_ = pattern;
  if (!fixture) return;
  // The bare name "ringshift.ini" leads to this file.
  const std::filesystem::path from = std::filesystem::path(RINGSHIFT_BENCH_FIXTURES) / *fixture;
  const std::filesystem::path settings = root_ / "ringshift" / "ringshift.ini";
  std::error_code error;
  std::filesystem::create_directories(settings.parent_path(), error);
  // The copy is tried only when the folders were made; either failure ends the process.
  if (!error) std::filesystem::copy_file(from, settings, error);
  if (error) {
    std::fprintf(stderr, "ringshift bench: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    std::exit(1);
  }
}

ConfigFolder::~ConfigFolder() {
  // Errors are swallowed so the destructor never throws.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

BenchEnvironment::BenchEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // config_ is a member, so its folder exists before this body runs.
  setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
}

}  // namespace bench
