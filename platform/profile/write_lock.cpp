#include "write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <functional>
#include <thread>

#include "profile_testing.h"

namespace profile {
namespace {

namespace fs = std::filesystem;
using Deadline = std::chrono::steady_clock::time_point;

// How often a waiting write tries a lock again: short, since the lock it waits for is let go as
// soon as one write is in place.
constexpr std::chrono::milliseconds kLockRetry{1};

std::function<void()>& TurnstileHook() {
  static std::function<void()> hook;
  return hook;
}

// Opens (and makes) a lock file. Read access is all a lock needs, so a lock file that another user
// left behind does not block; non-blocking, so that a pipe under its name cannot make the open wait.
int OpenLockFile(const fs::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
}

// A waiting flock cannot be given a time limit, so the lock is tried again at a short fixed
// interval until it is free or the deadline passes.
int LockBefore(int fd, Deadline deadline) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kLockRetry, deadline - now));
  }
}

// Whether the open lock file is still the one under its name: the writer that held it before may
// have removed it, and another writer may have made a new one since.
bool StillNamed(int fd, const fs::path& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// The descriptor of the lock file `path`, locked, or -1 with errno set.
int TakeLockFile(const fs::path& path, Deadline deadline) {
  for (;;) {
    const int fd = OpenLockFile(path);
    if (fd < 0) return -1;
    if (const int locked = LockBefore(fd, deadline); locked != 0) {
      ::close(fd);
      errno = locked;
      return -1;
    }
    if (StillNamed(fd, path)) return fd;
    ::close(fd);
  }
}

// Removes the lock file while its lock is held, so that no writer can be waiting on it unseen,
// then lets the lock go.
void ReleaseLockFile(int fd, const fs::path& path) {
  ::unlink(path.c_str());
  ::close(fd);
}

}  // namespace

namespace testing {
void SetTurnstileHook(std::function<void()> hook) { TurnstileHook() = std::move(hook); }
}  // namespace testing

WriteLock::WriteLock(const fs::path& file, std::chrono::milliseconds patience) : lockFile_(fs::path(file) += ".lock") {
  const Deadline deadline = std::chrono::steady_clock::now() + patience;
  const fs::path turnstileFile = fs::path(file) += ".turnstile";
  const int turnstile = TakeLockFile(turnstileFile, deadline);
  if (turnstile < 0) {
    error_ = errno;
    return;
  }
  if (TurnstileHook()) TurnstileHook()();
  fd_ = TakeLockFile(lockFile_, deadline);
  if (fd_ < 0) error_ = errno;
  ReleaseLockFile(turnstile, turnstileFile);
}

WriteLock::~WriteLock() {
  if (Held()) ReleaseLockFile(fd_, lockFile_);
}

}  // namespace profile
