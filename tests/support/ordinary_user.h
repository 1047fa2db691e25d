// Tests of what a user may and may not do to files. A process that may override file permissions
// (root, as CI and containers run) would write any file, so such a test runs itself again in a
// child that has given up every capability: a fresh run of the same test program, limited to the
// one test. The child keeps its user id, so it still reaches the build tree wherever that lies,
// but file permissions now bind it as they bind any owner: a file of mode 0444 is read-only to it.
// A fresh run rather than a plain fork, so that a test with windows starts its own forms run time.
// An ordinary user just runs the test.
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ordinary_user {

inline bool MayOverrideFilePermissions() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return geteuid() == 0;
  return (data[0].effective & (1u << CAP_DAC_OVERRIDE)) != 0;
}

// In a child: no capabilities now, and none regained by running a program as user 0.
[[noreturn]] inline void ExecWithoutCapabilities(const std::string& program, const std::string& filter) {
  constexpr int kKeepNoRootRights = SECBIT_NOROOT | SECBIT_NOROOT_LOCKED | SECBIT_NO_SETUID_FIXUP |
                                    SECBIT_NO_SETUID_FIXUP_LOCKED | SECBIT_KEEP_CAPS_LOCKED;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
  if (prctl(PR_SET_SECUREBITS, kKeepNoRootRights) != 0 || syscall(SYS_capset, &header, none) != 0) _exit(125);
  execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
  _exit(126);
}

}  // namespace ordinary_user

// Call first in a test body: returns true when the test ran without the rights to override file
// permissions in a child (its result already recorded) and the body should return at once; false
// when the body runs here.
inline bool RanAsOrdinaryUser() {
  if (!ordinary_user::MayOverrideFilePermissions()) return false;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const pid_t child = fork();
  if (child == 0) ordinary_user::ExecWithoutCapabilities(program, filter);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "without the rights to override file permissions the test failed (exit status " << WEXITSTATUS(status)
      << "; 125: the rights could not be given up; 126: the test program could not be started again)";
  return true;
}
