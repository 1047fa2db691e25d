#include "bench_environment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

BenchEnvironment::BenchEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string pattern = (std::filesystem::temp_directory_path() / "ringshift-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("ringshift bench: cannot make a configuration folder");
    std::exit(1);
  }
  root_ = pattern;
  setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  // The bare name "ringshift.ini" leads to this file.
  const std::filesystem::path settings = root_ / "ringshift" / "ringshift.ini";
  std::error_code error;
  std::filesystem::create_directories(settings.parent_path(), error);
  if (!error) std::filesystem::copy_file(RINGSHIFT_BENCH_SETTINGS, settings, error);
  if (error) {
    std::fprintf(stderr, "ringshift bench: cannot copy %s: %s\n", RINGSHIFT_BENCH_SETTINGS, error.message().c_str());
    std::exit(1);
  }
}

BenchEnvironment::~BenchEnvironment() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

}  // namespace bench
