// Writes survive a writer killed half-way, and writers in several processes at the same time all
// get their turn.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "profile_file.h"
#include "profile_fixture.h"
#include "profile_testing.h"
#include "win32/profile.h"
#include "write_lock.h"

namespace {

using namespace std::chrono_literals;

namespace fs = std::filesystem;

class ConcurrentWriteTest : public ProfileTest {
 protected:
  // The names in the settings file's folder, sorted.
  std::vector<std::string> FilesBeside() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(UserFile().parent_path()))
      names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
  }
};

// Runs body in a child process and returns its id; the child's exit status is body's result.
template <typename Body>
pid_t RunChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ConcurrentWriteTest, WriterKilledBeforeTheReplaceLeavesTheOldFileWhole) {
  const std::string old_file = "[puzzle_no.1]\r\nclear_count=40\r\nname=ABC\r\n";
  const profile::KeyValue record[] = {{"clear_count", "23"}, {"name", "DEF"}};
  struct Case {
    const char* what;
    std::function<bool()> write;
    const char* written;  // what the temporary file holds when the writer is killed
  };
  const Case cases[] = {
      {"one key",
       [] { return WritePrivateProfileStringA("puzzle_no.1", "clear_count", "23", "ringshift.ini") == TRUE; },
       "clear_count=23\r\nname=ABC"},
      // A record's count and name land together or not at all.
      {"two keys in one write", [&] { return profile::WriteKeys("puzzle_no.1", record, "ringshift.ini"); },
       "clear_count=23\r\nname=DEF"},
  };
  for (const Case& c : cases) {
    WriteBytes(UserFile(), old_file);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = RunChild([&] {
      profile::testing::SetBeforeReplaceHook([&] {
        const char byte = 'x';
        (void)!write(ready[1], &byte, 1);
        pause();
      });
      return c.write();
    });
    ASSERT_GT(writer, 0);
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << c.what;  // the new contents are written and flushed, not yet in place
    close(ready[0]);
    EXPECT_NE(ReadBytes(profile::TemporaryFileOf(UserFile())).find(c.written), std::string::npos) << c.what;
    kill(writer, SIGKILL);
    EXPECT_EQ(ExitStatus(writer), -1) << c.what;
    EXPECT_EQ(ReadBytes(UserFile()), old_file) << c.what;
  }
  // The dead writer's lock went with it: the next write goes through.
  ASSERT_TRUE(profile::WriteKeys("puzzle_no.1", record, "ringshift.ini"));
  EXPECT_EQ(ReadBytes(UserFile()), "[puzzle_no.1]\r\nclear_count=23\r\nname=DEF\r\n");
}

// An object in memory that the processes forked from here share with this one.
template <typename T>
class SharedWithChildren {
 public:
  SharedWithChildren()
      : object_(new (mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) T{}) {}
  ~SharedWithChildren() {
    object_->~T();
    munmap(object_, sizeof(T));
  }
  SharedWithChildren(const SharedWithChildren&) = delete;
  SharedWithChildren& operator=(const SharedWithChildren&) = delete;
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }

 private:
  T* object_;
};

// A write that waits gets the lock once the write under way is done, even from a writer that
// takes the lock again a few microseconds after it lets it go. That writer keeps the order every
// writer keeps: the turnstile before the lock, let go as soon as it holds the lock.
TEST_F(ConcurrentWriteTest, AWaitingWriteIsNotPassedOverByAWriterThatTakesTheLockAgainAtOnce) {
  WriteBytes(UserFile(), "[s]\r\n");
  SharedWithChildren<std::atomic<bool>> done;
  int started[2];
  ASSERT_EQ(pipe(started), 0);
  const pid_t busy = RunChild([&] {
    close(started[0]);
    for (int i = 0; !*done && i < 200; ++i) {
      const profile::WriteLock lock(UserFile(), 5s);
      if (!lock.Held()) return false;
      if (i == 0) close(started[1]);
      std::this_thread::sleep_for(20ms);
    }
    return true;
  });
  ASSERT_GT(busy, 0);
  close(started[1]);
  char byte = 0;
  (void)!read(started[0], &byte, 1);  // returns once the busy writer holds the lock
  close(started[0]);
  // Fifty of the busy writer's holds.
  profile::testing::SetLockPatience(1s);
  EXPECT_TRUE(WritePrivateProfileStringA("s", "waiter", "1", "ringshift.ini"));
  *done = true;
  EXPECT_EQ(ExitStatus(busy), 0);
  EXPECT_EQ(Read("s", "waiter"), "1");
}

constexpr int kWriters = 3;
constexpr int kRecords = 150;

// What the writers' hooks saw, in the order they ran: each write first takes the turnstile, then
// puts its new contents in place.
struct WriteLog {
  struct Event {
    int writer;
    bool replaced;  // the write's contents went in place; otherwise it has taken the turnstile
  };

  void Add(Event event) {
    const std::uint32_t at = count.fetch_add(1);
    if (at < events.size()) events[at] = event;
  }
  std::vector<Event> Events() const {
    const std::size_t taken = std::min<std::size_t>(count.load(), events.size());
    return {events.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken)};
  }

  std::atomic<std::uint32_t> count{0};
  std::array<Event, std::size_t{2} * kWriters * kRecords> events;
};

// Writers that store one record after another all get their turn: none waits until it gives up,
// and once one holds the turnstile, at most the write under way goes in before its own.
TEST_F(ConcurrentWriteTest, WritersStoringManyRecordsAtOnceTakeTurns) {
  WriteBytes(UserFile(), "[ringshift]\r\nmax_number=1\r\n");
  SharedWithChildren<WriteLog> log;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t writers[kWriters];
  for (int n = 0; n < kWriters; ++n) {
    writers[n] = RunChild([&, n] {
      close(start[1]);
      char byte = 0;
      (void)!read(start[0], &byte, 1);  // all begin together, when the pipe closes
      profile::testing::SetTurnstileHook([&] { log->Add({n, false}); });
      profile::testing::SetBeforeReplaceHook([&] { log->Add({n, true}); });
      const std::string section = "process" + std::to_string(n);
      for (int i = 0; i < kRecords; ++i) {
        const std::string key = "record" + std::to_string(i);
        if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), std::to_string(i).c_str(), "ringshift.ini")) {
          return false;
        }
      }
      return true;
    });
    ASSERT_GT(writers[n], 0);
  }
  close(start[0]);
  close(start[1]);
  for (const pid_t writer : writers) EXPECT_EQ(ExitStatus(writer), 0);

  const auto events = log->Events();
  ASSERT_EQ(events.size(), 2u * kWriters * kRecords);
  // Writes by others between a writer's taking the turnstile and its own write going in.
  int passed_by[kWriters] = {};
  bool holds_turnstile[kWriters] = {};
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto [writer, replaced] = events[i];
    if (!replaced) {
      ASSERT_FALSE(holds_turnstile[writer]) << "event " << i;
      holds_turnstile[writer] = true;
      passed_by[writer] = 0;
      continue;
    }
    ASSERT_TRUE(holds_turnstile[writer]) << "event " << i;
    holds_turnstile[writer] = false;
    for (int n = 0; n < kWriters; ++n) {
      if (n == writer || !holds_turnstile[n]) continue;
      ASSERT_LE(++passed_by[n], 1) << "writer " << n << " passed over at event " << i;
    }
  }
  for (int n = 0; n < kWriters; ++n) {
    const std::string section = "process" + std::to_string(n);
    for (int i = 0; i < kRecords; ++i) {
      const std::string key = "record" + std::to_string(i);
      ASSERT_EQ(GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, "ringshift.ini"), static_cast<UINT>(i))
          << section << " " << key;
    }
  }
  // The lock files went with the last writer.
  EXPECT_EQ(FilesBeside(), std::vector<std::string>{"ringshift.ini"});
}

// Lock files that a writer which died left behind are taken by the next write, and go with it;
// a writer waiting on a lock file that the holder removes takes the lock of the file made after it.
TEST_F(ConcurrentWriteTest, LockFilesLeftOrRemovedUnderAWaitingWriterAreTakenAnew) {
  WriteBytes(UserFile(), "[s]\r\n");
  WriteBytes(fs::path(UserFile()) += ".lock", "");
  WriteBytes(fs::path(UserFile()) += ".turnstile", "");
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "1", "ringshift.ini"));
  EXPECT_EQ(FilesBeside(), std::vector<std::string>{"ringshift.ini"});

  // A holder in a child, which removes its lock file as it lets the lock go while this process's
  // write waits on that file: the write still gets the lock, and leaves no file.
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t holder = RunChild([&] {
    close(held[0]);
    const profile::WriteLock lock(UserFile(), 1s);
    close(held[1]);
    std::this_thread::sleep_for(200ms);
    return lock.Held();
  });
  ASSERT_GT(holder, 0);
  close(held[1]);
  char byte = 0;
  (void)!read(held[0], &byte, 1);  // returns once the holder has the lock
  close(held[0]);
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini"));
  EXPECT_EQ(ExitStatus(holder), 0);
  EXPECT_EQ(Read("s", "k"), "2");
  EXPECT_EQ(FilesBeside(), std::vector<std::string>{"ringshift.ini"});
}

}  // namespace
