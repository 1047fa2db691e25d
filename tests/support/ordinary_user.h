// Tests of what a user may and may not do to files. The superuser may write any file, so under root
// such a test runs itself again in a child process that has given up root's rights: a fresh run of
// the same test program, limited to the one test, as the user "nobody" (so the build tree must be
// readable by other users, as a checkout normally is). A fresh run rather than a plain fork, so
// that a test with windows starts its own forms run time. Without root the test just runs.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Call first in a test body: returns true when the test ran as an ordinary user in a child (its
// result already recorded) and the body should return at once; false when the body runs here.
inline bool RanAsOrdinaryUser() {
  if (geteuid() != 0) return false;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  // Found before the child gives up its rights, since it may no longer read its own /proc entries.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(125);
    execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    _exit(126);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "as an ordinary user the test failed (exit status " << WEXITSTATUS(status)
      << "; 125: the rights were kept; 126: the test program could not be started as nobody, whose way to"
         " it and its libraries must be open to other users)";
  return true;
}
