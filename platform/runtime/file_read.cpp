#include "runtime/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdint>

#include "runtime/descriptor.h"

namespace runtime {
namespace {

FileRead Failure(int error) { return {ReadStatus::kFailed, error}; }

// Reads the file as ReadRegularFile describes: `opened` learns the file's size before the first
// piece, `take` gets the pieces.
template <class Opened, class Take>
FileRead ReadPieces(const std::filesystem::path& path, std::size_t max_bytes, Opened&& opened, Take&& take) {
  // Non-blocking, so that a pipe under the file's name cannot make the open wait.
  const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!in.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::kMissing, errno};
    return Failure(errno);
  }
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return Failure(errno);
  if (!S_ISREG(info.st_mode)) return Failure(EINVAL);
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return Failure(EFBIG);
  opened(static_cast<std::size_t>(info.st_size));
  std::size_t total = 0;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failure(errno);
    }
    // The file may grow while it is read.
    total += static_cast<std::size_t>(got);
    if (total > max_bytes) return Failure(EFBIG);
    take(std::string_view(chunk, static_cast<std::size_t>(got)));
  }
  return {ReadStatus::kRead, 0};
}

}  // namespace

FileContents ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes) {
  FileContents contents;
  const FileRead read = ReadPieces(
      path, max_bytes, [&](std::size_t size) { contents.bytes.reserve(size); },
      [&](std::string_view piece) { contents.bytes.append(piece); });
  if (read.status != ReadStatus::kRead) return {read.status, {}, read.error};
  contents.status = ReadStatus::kRead;
  return contents;
}

FileRead ReadRegularFileInPieces(const std::filesystem::path& path, const std::function<void(std::string_view)>& take,
                                 std::size_t max_bytes) {
  return ReadPieces(
      path, max_bytes, [](std::size_t) {}, take);
}

}  // namespace runtime
