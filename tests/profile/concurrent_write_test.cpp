// Writes survive a writer killed half-way and a second process writing at the same time.
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <functional>
#include <string>

#include "profile_fixture.h"
#include "profile_testing.h"
#include "win32/profile.h"

namespace {

using ConcurrentWriteTest = ProfileTest;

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
    EXPECT_NE(ReadBytes(std::filesystem::path(UserFile()) += ".tmp").find(c.written), std::string::npos) << c.what;
    kill(writer, SIGKILL);
    EXPECT_EQ(ExitStatus(writer), -1) << c.what;
    EXPECT_EQ(ReadBytes(UserFile()), old_file) << c.what;
  }
  // The dead writer's lock went with it: the next write goes through.
  ASSERT_TRUE(profile::WriteKeys("puzzle_no.1", record, "ringshift.ini"));
  EXPECT_EQ(ReadBytes(UserFile()), "[puzzle_no.1]\r\nclear_count=23\r\nname=DEF\r\n");
}

TEST_F(ConcurrentWriteTest, TwoProcessesWritingAtOnceLoseNoRecord) {
  constexpr int kRecords = 200;
  WriteBytes(UserFile(), "[ringshift]\r\nmax_number=1\r\n");
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t writers[2];
  for (int n = 0; n < 2; ++n) {
    writers[n] = RunChild([&, n] {
      close(start[1]);
      char byte = 0;
      (void)!read(start[0], &byte, 1);  // both begin together, when the pipe closes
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

  for (int n = 0; n < 2; ++n) {
    const std::string section = "process" + std::to_string(n);
    for (int i = 0; i < kRecords; ++i) {
      const std::string key = "record" + std::to_string(i);
      ASSERT_EQ(GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, "ringshift.ini"), static_cast<UINT>(i))
          << section << " " << key;
    }
  }
}

}  // namespace
