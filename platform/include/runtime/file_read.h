// Reading a whole file whose name outside hands may have put anything behind: only a regular file
// is read, a pipe or a device never makes the read wait or run on, and a file larger than a limit
// is refused instead of filling memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace runtime {

// The largest file the platform layer reads whole.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileContents {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
  int error = 0;  // why the read failed, as an errno value: EINVAL for no regular file, EFBIG for too large
};

// The bytes of the regular file at path, at most max_bytes of them. A path that does not exist (or
// leads through something that is no folder) is missing; anything else that is not a readable
// regular file of at most max_bytes fails at once.
FileContents ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes = kMaxReadBytes);

struct FileRead {
  ReadStatus status = ReadStatus::kFailed;
  int error = 0;  // as FileContents's
};

// The same read, handing the bytes to `take` a piece at a time as they come, so that a caller who
// keeps only what it makes of them never holds the whole file. A read that fails may have handed
// over some pieces first.
FileRead ReadRegularFileInPieces(const std::filesystem::path& path, const std::function<void(std::string_view)>& take,
                                 std::size_t max_bytes = kMaxReadBytes);

}  // namespace runtime
