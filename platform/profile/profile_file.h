// Reading a profile file whole, and changing it so that a crash or a second process writing at the
// same time never loses or half-writes it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileContents {
  ReadStatus status = ReadStatus::kFailed;
  std::string bytes;
};

// The bytes of a regular file. Anything else (a folder, a pipe, no permission) fails without
// waiting; a path that does not exist is missing.
FileContents ReadWholeFile(const std::filesystem::path& path);

// The bytes of file, or when it is missing those of the first fallback that can be read, or
// nothing (empty) when there is none.
FileContents ReadWithFallbacks(const std::filesystem::path& file,
                               const std::vector<std::filesystem::path>& fallbacks);

// Replaces file with edit(current bytes), the current bytes read as ReadWithFallbacks does.
// The whole read-modify-write holds an exclusive lock on "<file>.lock", so writers in other
// processes wait for each other; the new contents go to "<file>.tmp" in the same folder, are flushed
// to disk and then renamed over file, so readers see either the old file or the new one. A file
// that exists but cannot be read is left alone. Returns whether file now holds the new contents.
bool EditFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& fallbacks,
              const std::function<std::string(std::string_view)>& edit);

}  // namespace profile
