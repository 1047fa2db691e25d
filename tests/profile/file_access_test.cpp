// What a write may not do to a file and what it may: files this user may not change, files that
// are no settings file, a lock held too long, and a lock file left by another user.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "ordinary_user.h"
#include "profile_file.h"
#include "profile_fixture.h"
#include "profile_testing.h"
#include "win32/profile.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using FileAccessTest = ProfileTest;

const std::string kSettings = "[s]\r\nk=1\r\n";

// A process that holds the lock of a file and is stopped, as a writer caught by a debugger or a
// suspended terminal would be; it ends with the object.
class StoppedLockHolder {
 public:
  explicit StoppedLockHolder(const fs::path& file) {
    const std::string lock = fs::path(file).string() + ".lock";
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(lock.c_str(), O_RDONLY | O_CREAT, 0644);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      raise(SIGSTOP);
      _exit(0);
    }
    int status = 0;
    waitpid(pid_, &status, WUNTRACED);
    stopped_ = WIFSTOPPED(status);
  }
  ~StoppedLockHolder() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  StoppedLockHolder(const StoppedLockHolder&) = delete;
  StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;
  bool stopped() const { return stopped_; }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

TEST_F(FileAccessTest, WritesThatCannotHappenFailWithTheirReasonAndLeaveTheFile) {
  if (RanAsOrdinaryUser()) return;
  profile::testing::SetLockPatience(200ms);
  const fs::path folder = UserFile().parent_path();
  struct Case {
    const char* what;
    std::function<void()> prepare;
    DWORD error;
    const char* read;  // what a read of k gives meanwhile
  };
  const Case cases[] = {
      {"a file made read-only", [&] { fs::permissions(UserFile(), fs::perms::owner_read); }, ERROR_ACCESS_DENIED, "1"},
      {"a folder made read-only", [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
       ERROR_ACCESS_DENIED, "1"},
      {"a pipe",
       [&] {
         fs::remove(UserFile());
         mkfifo(UserFile().c_str(), 0600);
       },
       ERROR_INVALID_PARAMETER, "<default>"},
      {"a link to an endless device",
       [&] {
         fs::remove(UserFile());
         fs::create_symlink("/dev/zero", UserFile());
       },
       ERROR_INVALID_PARAMETER, "<default>"},
      {"a file beyond the size limit", [&] { fs::resize_file(UserFile(), runtime::kMaxReadBytes + 1); },
       ERROR_FILE_TOO_LARGE, "<default>"},
  };
  for (const Case& c : cases) {
    WriteBytes(UserFile(), kSettings);
    c.prepare();
    const auto kind = fs::symlink_status(UserFile()).type();
    const auto size = fs::is_regular_file(UserFile()) ? fs::file_size(UserFile()) : 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini")) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(Read("s", "k"), c.read) << c.what;
    EXPECT_EQ(fs::symlink_status(UserFile()).type(), kind) << c.what;
    if (kind == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(UserFile()), size) << c.what;
    }
    if (size == kSettings.size()) {
      EXPECT_EQ(ReadBytes(UserFile()), kSettings) << c.what;
    }
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove(UserFile());
  }
}

TEST_F(FileAccessTest, AWriterThatHoldsTheLockTooLongMakesAWriteFail) {
  profile::testing::SetLockPatience(200ms);
  WriteBytes(UserFile(), kSettings);
  {
    const StoppedLockHolder holder(UserFile());
    ASSERT_TRUE(holder.stopped());
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Read("s", "k"), "1");
  }
  EXPECT_EQ(ReadBytes(UserFile()), kSettings);
  // Once the holder is gone the next write goes through.
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini"));
  EXPECT_EQ(Read("s", "k"), "2");
}

TEST_F(FileAccessTest, ALockFileThisUserMayOnlyReadStillLocks) {
  if (RanAsOrdinaryUser()) return;
  WriteBytes(UserFile(), kSettings);
  // Read-only to this user, as a lock file left behind by another user (mode 0644) is.
  const fs::path lock = fs::path(UserFile()) += ".lock";
  WriteBytes(lock, "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini"));
  EXPECT_EQ(Read("s", "k"), "2");
  // It still keeps other writers out.
  profile::testing::SetLockPatience(200ms);
  const StoppedLockHolder holder(UserFile());
  ASSERT_TRUE(holder.stopped());
  EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "3", "ringshift.ini"));
  EXPECT_EQ(Read("s", "k"), "2");
}

}  // namespace
