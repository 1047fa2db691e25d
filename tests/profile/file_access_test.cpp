// What a write may not do to a file and what it may: files this user may not change or read, files
// that are no settings file, a lock held too long, and a lock file left by another user.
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

// A player's file that cannot be read is, to reads, as if it did not exist: they see the shipped
// copy. A write to it fails with its reason and leaves it as it is, and nothing waits on it.
TEST_F(FileAccessTest, WritesThatCannotHappenFailWithTheirReasonAndLeaveTheFile) {
  if (RanAsOrdinaryUser()) return;
  profile::testing::SetLockPatience(200ms);
  WriteBytes(program_ / "ringshift.ini", "[s]\r\nk=shipped\r\n");
  const fs::path folder = UserFile().parent_path();
  const auto replace = [&](const std::function<void()>& make) {
    fs::remove(UserFile());
    make();
  };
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
      {"a file this user may not read or write", [&] { fs::permissions(UserFile(), fs::perms::none); },
       ERROR_ACCESS_DENIED, "shipped"},
      // Writing it from the shipped copy would lose what the player's file holds.
      {"a file this user may write but not read", [&] { fs::permissions(UserFile(), fs::perms::owner_write); },
       ERROR_ACCESS_DENIED, "shipped"},
      {"a pipe", [&] { replace([&] { mkfifo(UserFile().c_str(), 0600); }); }, ERROR_INVALID_PARAMETER, "shipped"},
      {"a folder", [&] { replace([&] { fs::create_directory(UserFile()); }); }, ERROR_DIRECTORY_NOT_SUPPORTED,
       "shipped"},
      {"a link to itself", [&] { replace([&] { fs::create_symlink(UserFile().filename(), UserFile()); }); },
       ERROR_CANT_RESOLVE_FILENAME, "shipped"},
      {"a link to an endless device", [&] { replace([&] { fs::create_symlink("/dev/zero", UserFile()); }); },
       ERROR_INVALID_PARAMETER, "shipped"},
      {"a file beyond the size limit", [&] { fs::resize_file(UserFile(), runtime::kMaxReadBytes + 1); },
       ERROR_FILE_TOO_LARGE, "shipped"},
  };
  for (const Case& c : cases) {
    WriteBytes(UserFile(), kSettings);
    c.prepare();
    const auto status = fs::symlink_status(UserFile());
    const auto size = fs::is_regular_file(status) ? fs::file_size(UserFile()) : 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini")) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(Read("s", "k"), c.read) << c.what;
    EXPECT_EQ(fs::symlink_status(UserFile()).type(), status.type()) << c.what;
    EXPECT_EQ(fs::symlink_status(UserFile()).permissions(), status.permissions()) << c.what;
    fs::permissions(folder, fs::perms::owner_all);
    if (fs::is_regular_file(status)) {
      fs::permissions(UserFile(), fs::perms::owner_all);
      EXPECT_EQ(fs::file_size(UserFile()), size) << c.what;
      if (size == kSettings.size()) {
        EXPECT_EQ(ReadBytes(UserFile()), kSettings) << c.what;
      }
    }
    fs::remove_all(UserFile());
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
