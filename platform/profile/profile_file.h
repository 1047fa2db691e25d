// Reading a profile file whole, and changing it so that a crash or a second process writing at the
// same time never loses or half-writes it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_read.h"

namespace profile {

// How long a write waits for another writer to release the file before it gives up.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// The bytes of file, or when it is missing or cannot be read (no regular file, a link loop, no
// read permission, too large) those of the first fallback that can be read, or, when there is none,
// file's own status and nothing (empty). Only regular files are read, without waiting, up to
// runtime::kMaxReadBytes.
runtime::FileContents ReadWithFallbacks(const std::filesystem::path& file,
                                        const std::vector<std::filesystem::path>& fallbacks);

// The temporary file a write of file goes to: hidden, in the same folder, so that the rename is
// atomic and no file dialog lists it.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file);

// Replaces file with edit(current bytes): the bytes of file, or while it is missing those of the
// first fallback that can be read. The whole read-modify-write holds the file's WriteLock, so
// writers in other processes take turns, and the lock files are gone once no writer holds or waits
// for them. A writer that cannot have the lock within kLockPatience gives up with EWOULDBLOCK. The
// new contents go to TemporaryFileOf(file), are flushed to disk and then renamed over file, so
// readers see either the old file or the new one; a write that fails removes it, and so does the
// next write of a writer killed in between. A write past the process's file size limit fails with
// EFBIG instead of ending the process. A file that exists but is no regular file (EINVAL; no lock
// file is made beside it), that this user may not write, or that cannot be read, is left alone; so
// is a file the edit does not change (nothing is written then, not even a new file). Returns 0 when
// file holds the new contents, or why not as an errno value.
int EditFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& fallbacks,
             const std::function<std::string(std::string_view)>& edit);

// Removes the temporary file a write killed before its rename left beside file, under the writers'
// lock so that a write going on now keeps its own. Returns 0 when none is left, or why not as an
// errno value.
int RemoveLeftTemporary(const std::filesystem::path& file);

}  // namespace profile
