/*
 * Starts a program with posix_spawn, giving it an argument vector and an environment made from
 * this process's own with overrides on top. It can pipe the program's standard output back and
 * send its standard error to /dev/null. Finish reads the pipe to end of file, reaps the child with
 * waitpid and marks it ended. The destructor sends SIGTERM and reaps only when Finish has not run,
 * then closes the read end.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace bench {
namespace {

// This process's environment with `overrides` (NAME=value) put over it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
  // An entry is dropped when its name (the text before the first '=') matches an override's name,
  // and then all overrides are appended. For example, PATH=/a with the override PATH=/b leaves a
  // single PATH=/b at the end.
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string line = *entry;
    const std::string name = line.substr(0, line.find('='));
    bool replaced = false;
    for (const std::string& o : overrides) replaced = replaced || o.substr(0, o.find('=')) == name;
    if (!replaced) result.push_back(line);
  }
  result.insert(result.end(), overrides.begin(), overrides.end());
  return result;
}

// The pointers point into `strings`, which must outlive them and must not be resized; the final
// nullptr ends the array, as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const Options& options) {
  int out[2] = {-1, -1};
  if (options.captureOutput && pipe(out) != 0) {
    std::perror("ringshift bench: pipe");
    std::exit(1);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // After the dup2, the child closes both pipe ends, so its only copy of the write end is its
    // standard output and the reader sees end of file when it exits.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
  }
  if (options.quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment = EnvironmentWith(options.environment);
  const std::vector<char*> argv = Pointers(arguments), envp = Pointers(environment);
  const int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (options.captureOutput) {
    // The parent drops its write end, or reads would never reach end of file while this process
    // held it open.
    close(out[1]);
    output_ = out[0];
  }
  if (error != 0) {
    std::fprintf(stderr, "ringshift bench: cannot start %s: %s\n", program.c_str(), std::strerror(error));
    std::exit(1);
  }
}

ChildProcess::~ChildProcess() {
  if (!ended_) {
    // SIGTERM, then Finish waits for the child to end so it does not stay a zombie.
    kill(pid_, SIGTERM);
    Finish();
  }
  if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildProcess::Finish() {
  std::string output;
  char buffer[512];
  // Reading stops at end of file or on any error other than an interrupted read, which is retried.
  while (output_ >= 0) {
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n > 0)
      output.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
  // Failure means ending by a signal, a non-zero exit status, or captured output that came back
  // empty; without capture, success returns an empty string.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (output_ >= 0 && output.empty())) return std::nullopt;
  return output;
}

}  // namespace bench
