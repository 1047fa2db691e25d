// The surroundings of every benchmark run, for this process and the programs it starts: Qt's
// offscreen platform, and a private configuration folder that holds the benchmarks' own settings
// file (bench/fixtures/ringshift.ini), so no run reads or writes the user's files. The folder is
// removed when the object goes.
#pragma once

#include <filesystem>

namespace bench {

class BenchEnvironment {
 public:
  BenchEnvironment();
  ~BenchEnvironment();
  BenchEnvironment(const BenchEnvironment&) = delete;
  BenchEnvironment& operator=(const BenchEnvironment&) = delete;

 private:
  std::filesystem::path root_;
};

}  // namespace bench
