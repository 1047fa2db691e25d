#include "profile_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "profile_testing.h"

namespace profile {
namespace {

namespace fs = std::filesystem;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closing reports the last write errors of some file systems, so a write checks it.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::function<void()>& BeforeReplaceHook() {
  static std::function<void()> hook;
  return hook;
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

bool LockExclusively(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The new contents go to a temporary file that then replaces path. One name serves every write,
// since writers hold the lock; a temporary file left by a writer that died is simply overwritten.
bool ReplaceContents(const fs::path& path, std::string_view bytes) {
  const fs::path temporary = fs::path(path) += ".tmp";
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!out.valid()) return false;
  struct stat old_file {};
  if (::stat(path.c_str(), &old_file) == 0) ::fchmod(out.get(), old_file.st_mode & 07777);
  const bool written = WriteAll(out.get(), bytes) && ::fsync(out.get()) == 0 && out.Close();
  if (written && BeforeReplaceHook()) BeforeReplaceHook()();
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace

namespace testing {
void SetBeforeReplaceHook(std::function<void()> hook) { BeforeReplaceHook() = std::move(hook); }
}  // namespace testing

FileContents ReadWholeFile(const fs::path& path) {
  // Non-blocking, so that a pipe under the file's name cannot make the open wait.
  Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!in.valid()) {
    return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing : ReadStatus::kFailed, {}};
  }
  struct stat info {};
  if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {ReadStatus::kFailed, {}};
  FileContents contents{ReadStatus::kRead, {}};
  contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return {ReadStatus::kFailed, {}};
    }
    contents.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return contents;
}

FileContents ReadWithFallbacks(const fs::path& file, const std::vector<fs::path>& fallbacks) {
  FileContents contents = ReadWholeFile(file);
  if (contents.status != ReadStatus::kMissing) return contents;
  for (const fs::path& fallback : fallbacks) {
    FileContents copy = ReadWholeFile(fallback);
    if (copy.status == ReadStatus::kRead) return copy;
  }
  return contents;
}

bool EditFile(const fs::path& file, const std::vector<fs::path>& fallbacks,
              const std::function<std::string(std::string_view)>& edit) {
  // Through a symbolic link the link's target changes and the link stays.
  std::error_code error;
  fs::path target = fs::canonical(file, error);
  if (error) target = file;
  Descriptor lock(::open((fs::path(target) += ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!lock.valid() || !LockExclusively(lock.get())) return false;
  const FileContents current = ReadWithFallbacks(target, fallbacks);
  if (current.status == ReadStatus::kFailed) return false;
  return ReplaceContents(target, edit(current.bytes));
}

}  // namespace profile
