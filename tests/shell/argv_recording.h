// Runs of the recording stand-in (record_argv) seen from a test: where it writes, and what it wrote.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

class ArgvRecording {
 public:
  explicit ArgvRecording(const std::filesystem::path& folder) : file_(folder / "argv.rec") {
    setenv("RECORD_ARGV_TO", file_.c_str(), 1);
  }
  ~ArgvRecording() { unsetenv("RECORD_ARGV_TO"); }
  ArgvRecording(const ArgvRecording&) = delete;
  ArgvRecording& operator=(const ArgvRecording&) = delete;

  // The arguments of the stand-in's run, once it has written them; nothing if it has not within
  // the given time. The started program runs on its own, so this waits for it.
  std::optional<std::vector<std::string>> Wait(std::chrono::milliseconds patience = std::chrono::seconds(20)) const {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!std::filesystem::exists(file_)) {
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(in, argument, '\0')) arguments.push_back(argument);
    return arguments;
  }

  // Forgets a run, so that the next one can be told apart.
  void Clear() const { std::filesystem::remove(file_); }

  // Whether the stand-in ran at all, given a short while to show itself.
  bool RanWithin(std::chrono::milliseconds patience) const { return Wait(patience).has_value(); }

 private:
  std::filesystem::path file_;
};
