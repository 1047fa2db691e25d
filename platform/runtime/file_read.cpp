#include "runtime/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdint>

#include "runtime/descriptor.h"

namespace runtime {
namespace {

FileContents Failure(int error) { return {ReadStatus::kFailed, {}, error}; }

}  // namespace

FileContents ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes) {
  // Non-blocking, so that a pipe under the file's name cannot make the open wait.
  const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!in.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::kMissing, {}, errno};
    return Failure(errno);
  }
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return Failure(errno);
  if (!S_ISREG(info.st_mode)) return Failure(EINVAL);
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return Failure(EFBIG);
  FileContents contents{ReadStatus::kRead, {}, 0};
  contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failure(errno);
    }
    // The file may grow while it is read.
    if (contents.bytes.size() + static_cast<std::size_t>(got) > max_bytes) return Failure(EFBIG);
    contents.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return contents;
}

}  // namespace runtime
