#include "profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include "profile_testing.h"
#include "runtime/descriptor.h"
#include "write_lock.h"

namespace profile {
namespace {

namespace fs = std::filesystem;

using runtime::Descriptor;

std::function<void()>& BeforeReplaceHook() {
  static std::function<void()> hook;
  return hook;
}

std::chrono::milliseconds& LockPatience() {
  static std::chrono::milliseconds patience = kLockPatience;
  return patience;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; the new contents are in place either way, so a failure here
// changes nothing for the caller.
void SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ, whose default ends the
// process before the write can fail; every caller here handles a failed write. So the signal is
// ignored from the first write on, unless the program has chosen what it does.
void IgnoreFileSizeSignal() {
  static const bool ignored = [] {
    struct sigaction current {};
    return ::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
           ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  }();
  (void)ignored;
}

// The new contents go to a temporary file that then replaces path. One name serves every write,
// since writers hold the lock, and a pipe under its name cannot make the open wait. It is removed
// whenever the write fails.
int ReplaceContents(const fs::path& path, std::string_view bytes) {
  IgnoreFileSizeSignal();
  const fs::path temporary = TemporaryFileOf(path);
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!out.valid()) return errno;
  struct stat old_file {};
  if (::stat(path.c_str(), &old_file) == 0) ::fchmod(out.get(), old_file.st_mode & 07777);
  const bool written = WriteAll(out.get(), bytes) && ::fsync(out.get()) == 0 && out.Close();
  const int error = errno;
  if (written && BeforeReplaceHook()) BeforeReplaceHook()();
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int failure = written ? errno : error;
    ::unlink(temporary.c_str());
    return failure;
  }
  SyncFolder(path.parent_path());
  return 0;
}

// Whether an existing file may be replaced: it is a regular file (no lock file is made beside
// anything else), and this user may change it, which the rename that replaces it would not ask.
int CheckReplaceable(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// The bytes of the first fallback that can be read; missing when none can.
runtime::FileContents ReadFirstFallback(const std::vector<fs::path>& fallbacks) {
  for (const fs::path& fallback : fallbacks) {
    runtime::FileContents copy = runtime::ReadRegularFile(fallback);
    if (copy.status == runtime::ReadStatus::kRead) return copy;
  }
  return {runtime::ReadStatus::kMissing, {}, ENOENT};
}

// What a write starts from: the file, or while it is missing the first fallback. Unlike a read, a
// write fails on a file that exists but cannot be read, which it would otherwise replace with the
// fallback's contents.
runtime::FileContents ReadForWriting(const fs::path& file, const std::vector<fs::path>& fallbacks) {
  runtime::FileContents contents = runtime::ReadRegularFile(file);
  return contents.status == runtime::ReadStatus::kMissing ? ReadFirstFallback(fallbacks) : contents;
}

// Through a symbolic link the link's target changes and the link stays.
fs::path Target(const fs::path& file) {
  std::error_code error;
  fs::path target = fs::canonical(file, error);
  return error ? file : target;
}

}  // namespace

namespace testing {
void SetBeforeReplaceHook(std::function<void()> hook) { BeforeReplaceHook() = std::move(hook); }
void SetLockPatience(std::chrono::milliseconds patience) { LockPatience() = patience; }
}  // namespace testing

fs::path TemporaryFileOf(const fs::path& file) {
  return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

runtime::FileContents ReadWithFallbacks(const fs::path& file, const std::vector<fs::path>& fallbacks) {
  runtime::FileContents contents = runtime::ReadRegularFile(file);
  if (contents.status == runtime::ReadStatus::kRead) return contents;
  runtime::FileContents copy = ReadFirstFallback(fallbacks);
  return copy.status == runtime::ReadStatus::kRead ? copy : contents;
}

int EditFile(const fs::path& file, const std::vector<fs::path>& fallbacks,
             const std::function<std::string(std::string_view)>& edit) {
  const fs::path target = Target(file);
  if (const int replaceable = CheckReplaceable(target); replaceable != 0) return replaceable;
  const WriteLock lock(target, LockPatience());
  if (!lock.Held()) return lock.Error();
  ::unlink(TemporaryFileOf(target).c_str());  // left by a write that was killed
  const runtime::FileContents current = ReadForWriting(target, fallbacks);
  if (current.status == runtime::ReadStatus::kFailed) return current.error;
  const std::string changed = edit(current.bytes);
  if (changed == current.bytes) return 0;
  return ReplaceContents(target, changed);
}

int RemoveLeftTemporary(const fs::path& file) {
  const fs::path target = Target(file);
  const fs::path temporary = TemporaryFileOf(target);
  struct stat info {};
  if (::lstat(temporary.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
  // Under the lock: a temporary file another writer is writing now is no leftover.
  const WriteLock lock(target, LockPatience());
  if (!lock.Held()) return lock.Error();
  return ::unlink(temporary.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

}  // namespace profile
