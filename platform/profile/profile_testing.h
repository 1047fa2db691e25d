// Hooks for the tests of the profile layer; nothing else calls them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace profile::testing {

// Default copies are looked for in folder alone from now on, instead of the program's folders;
// an empty path restores the program's folders.
__attribute__((visibility("default"))) void SetDefaultCopyFolder(std::filesystem::path folder);

// Runs inside every write after the new contents are written and flushed to the temporary file and
// before that file replaces the old one; an empty hook removes it.
__attribute__((visibility("default"))) void SetBeforeReplaceHook(std::function<void()> hook);

// How long a write waits for the lock from now on; kLockPatience restores it.
__attribute__((visibility("default"))) void SetLockPatience(std::chrono::milliseconds patience);

// Runs inside every write once it holds the turnstile, before it waits for the main lock; an empty
// hook removes it.
__attribute__((visibility("default"))) void SetTurnstileHook(std::function<void()> hook);

}  // namespace profile::testing
