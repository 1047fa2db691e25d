// A program that a benchmark starts and measures: started with posix_spawn (never through a
// shell), with some environment variables set on top of the benchmark's own, and optionally with
// its standard output read back. It inherits the descriptors that are not close-on-exec.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The folder of the running benchmark, where the programs it starts are built too.
inline std::filesystem::path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> arguments;    // after the program's own name
    std::vector<std::string> environment;  // NAME=value, over this process's environment
    bool captureOutput = false;            // else it shares this process's standard output
    bool quiet = false;                    // its standard error goes nowhere
  };

  // Starts the program; ends this process with a message when it cannot.
  ChildProcess(const std::string& program, const Options& options);
  // Ends the program (SIGTERM) unless it has ended, and waits for it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Reads its standard output to the end, when captured, and waits for it to end: its output, or
  // nothing when it failed or printed nothing.
  std::optional<std::string> Finish();

 private:
  pid_t pid_ = 0;
  int output_ = -1;
  bool ended_ = false;
};

}  // namespace bench
