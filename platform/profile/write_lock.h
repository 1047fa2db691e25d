// The lock a write holds on a file while it reads, changes and replaces it, so that writers in any
// process take their turns. It is an flock on "<file>.lock", which needs only read access. Tried
// alone, a lock that one writer takes again as soon as it lets it go can be missed by a waiting
// writer at every try until it gives up; so a writer first holds a second lock, "<file>.turnstile",
// and lets it go as soon as it holds the main one: while a writer waits for the main lock it holds
// the turnstile, and the writer that just let the main lock go cannot pass it to take the main lock
// again ahead of the one waiting.
//
// The lock files exist only while a writer holds or waits for them: a writer that lets a lock go
// first removes its file. A waiting writer that then gets the lock of a file no longer there (or
// replaced by a newer one) takes the lock anew from the file now under the name, so two writers
// never hold the locks of two different files of the same name. A file left by a writer that died
// is taken and removed by the next.
#pragma once

#include <chrono>
#include <filesystem>

namespace profile {

class __attribute__((visibility("default"))) WriteLock {
 public:
  // Takes the lock of `file` in turn, waiting at most `patience` in all. Held() tells whether it
  // was had, and Error() why not as an errno value (EWOULDBLOCK when the patience ran out).
  WriteLock(const std::filesystem::path& file, std::chrono::milliseconds patience);
  // Lets the lock go, removing its file.
  ~WriteLock();
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  int Error() const { return error_; }

 private:
  std::filesystem::path lockFile_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace profile
