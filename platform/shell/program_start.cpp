// Starting a program without waiting for it. The program runs as a grandchild: the child that
// forks it ends at once and is reaped here, so the program never becomes a zombie of the caller and
// no SIGCHLD handling is needed. Whether the program could be executed comes back through a pipe
// that closes on a successful exec. Both forks are _Fork, which runs no fork handlers of the
// process's libraries: the children only make async-signal-safe calls until the exec.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/system_error.h"
#include "win32/shell.h"

extern char** environ;

namespace shell {
namespace {

// Why a program could not be executed, in the codes a start reports; any other reason counts as
// running out of resources (0), since a larger code would read as a start.
LONG ErrorFromErrno(int error) {
  const DWORD code = runtime::SystemErrorFromErrno(error);
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_FORMAT: return static_cast<LONG>(code);
    default: return 0;
  }
}

// Only async-signal-safe calls from here on: the caller may have other threads.
[[noreturn]] void ReportAndExit(int pipe, int error) {
  while (write(pipe, &error, sizeof error) < 0 && errno == EINTR) {
  }
  _exit(127);
}

[[noreturn]] void RunProgram(int pipe, const char* program, char* const* argv) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // The program runs on its own: its own session, and none of the caller's open files.
  setsid();
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execve(program, argv, environ);
  ReportAndExit(pipe, errno);
}

// ERROR_SUCCESS once the program runs, otherwise why it does not.
LONG Start(std::string_view commandLine) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty() || arguments.front().empty()) return ERROR_FILE_NOT_FOUND;
  const std::optional<std::string> program = FindProgram(arguments.front());
  if (!program) return ERROR_FILE_NOT_FOUND;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return 0;
  const pid_t child = _Fork();
  if (child == 0) {
    const pid_t grandchild = _Fork();
    if (grandchild == 0) RunProgram(report[1], program->c_str(), argv.data());
    if (grandchild < 0) ReportAndExit(report[1], errno);
    _exit(0);
  }
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    return 0;
  }
  // ECHILD means the child was reaped already (SIGCHLD ignored by the process); that is fine too.
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got == 0) return ERROR_SUCCESS;
  return got == static_cast<ssize_t>(sizeof error) ? ErrorFromErrno(error) : 0;
}

}  // namespace

bool StartProgram(std::string_view commandLine) { return Start(commandLine) == ERROR_SUCCESS; }

}  // namespace shell

extern "C" UINT WINAPI WinExec(LPCSTR lpCmdLine, UINT /*uCmdShow*/) {
  constexpr UINT kStarted = 33;
  if (lpCmdLine == nullptr) return ERROR_FILE_NOT_FOUND;
  const LONG result = shell::Start(lpCmdLine);
  return result == ERROR_SUCCESS ? kStarted : static_cast<UINT>(result);
}
