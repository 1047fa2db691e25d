// The surroundings of every benchmark run, for this process and the programs it starts: Qt's
// offscreen platform, and a private configuration folder that holds the benchmarks' own settings
// file (bench/fixtures/ringshift.ini), so no run reads or writes the user's files. Folders are
// removed when their objects go.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bench {

// A fresh configuration folder, for XDG_CONFIG_HOME: with one of the benchmarks' settings files
// (a file name under bench/fixtures) as the game's, or empty, so that the game starts from the
// stage set shipped beside it as on a first start.
class ConfigFolder {
 public:
  explicit ConfigFolder(const std::optional<std::string>& fixture);
  ~ConfigFolder();
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;
  const std::filesystem::path& Path() const { return root_; }

 private:
  std::filesystem::path root_;
};

class BenchEnvironment {
 public:
  BenchEnvironment();

 private:
  ConfigFolder config_{"ringshift.ini"};
};

}  // namespace bench
