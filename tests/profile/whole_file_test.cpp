// Replacing a whole file: what lands on disk, and when the replacement is refused.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "profile_file.h"
#include "profile_fixture.h"
#include "profile_testing.h"
#include "win32/profile.h"

namespace {

using WholeFileTest = ProfileTest;

// Text written as a whole file: in the code page, every line break as CR LF.
std::optional<profile::Snapshot> Replace(const char* file, std::string_view text,
                                         const profile::Snapshot* since = nullptr) {
  const std::optional<std::string> bytes = profile::EncodeText(text);
  EXPECT_TRUE(bytes) << text;
  return bytes ? profile::ReplaceFileBytes(file, *bytes, since) : std::nullopt;
}

// Every value, spelt by the layer after "k=", reads back as itself.
TEST_F(WholeFileTest, ASpeltValueReadsBackAsItself) {
  const char* values[] = {"plain",
                          "",
                          " lead",
                          "trail ",
                          "\tboth\t",
                          "  ",
                          "\"quoted\"",
                          "'single'",
                          "\"",
                          "'",
                          "\"x'",
                          "\"\"",
                          "a \"b\" c",
                          "= x =",
                          "霧紋",
                          " 霧紋 ",
                          "\"霧紋\"",
                          "ﾊﾝｶｸ ",
                          "; not a comment",
                          "[not a section]"};
  for (const char* value : values) {
    const std::optional<std::string> spelt = profile::SpellValue(value);
    ASSERT_TRUE(spelt) << value;
    ASSERT_TRUE(Replace("ringshift.ini", std::string("[s]\nk=") + *spelt + "\n"));
    EXPECT_EQ(Read("s", "k"), value) << "spelt " << *spelt;
  }
  EXPECT_EQ(profile::SpellValue("plain"), "plain");  // only what needs quotes gets them
  EXPECT_FALSE(profile::SpellValue("two\nlines"));
  EXPECT_FALSE(profile::SpellValue("cr\r"));
}

TEST_F(WholeFileTest, WritesCodePage932WithCrLfAndReturnsWhatItWrote) {
  WriteBytes(UserFile(), "[old]\nk=1\n");
  const auto written = Replace("ringshift.ini", "; 霧\n[s]\r\nk=1\rj=2");
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadBytes(UserFile()), "; \x96\xb6\r\n[s]\r\nk=1\r\nj=2");
  EXPECT_EQ(written->GetInt("s", "j", 0), 2u);
  // The snapshot it returns is the file as it now is: a second replacement since then goes through.
  EXPECT_TRUE(Replace("ringshift.ini", "[s]\nk=3\n", &*written));
  EXPECT_EQ(Read("s", "k"), "3");
}

TEST_F(WholeFileTest, RefusesWhenTheFileChangedSinceItsSnapshot) {
  WriteBytes(UserFile(), "[s]\r\nk=1\r\n");
  const profile::Snapshot opened("ringshift.ini");
  WriteBytes(UserFile(), "[s]\r\nk=2\r\n");
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(Replace("ringshift.ini", "[s]\r\nk=mine\r\n", &opened));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  EXPECT_EQ(ReadBytes(UserFile()), "[s]\r\nk=2\r\n");
  // The caller, told, may overwrite.
  EXPECT_TRUE(Replace("ringshift.ini", "[s]\r\nk=mine\r\n"));
  EXPECT_EQ(Read("s", "k"), "mine");
}

// The comparison happens under the lock: a change that lands after the call began but before it
// holds the lock is still seen.
TEST_F(WholeFileTest, SeesAChangeThatLandsWhileItWaitsForTheLock) {
  WriteBytes(UserFile(), "[s]\r\nk=1\r\n");
  const profile::Snapshot opened("ringshift.ini");
  profile::testing::SetTurnstileHook([&] { WriteBytes(UserFile(), "[s]\r\nk=other\r\n"); });
  EXPECT_FALSE(Replace("ringshift.ini", "[s]\r\nk=mine\r\n", &opened));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  EXPECT_EQ(Read("s", "k"), "other");
}

TEST_F(WholeFileTest, AFileThatWasMissingMayBeWrittenWhileItStillIs) {
  const profile::Snapshot opened((root_ / "new.ini").c_str());
  ASSERT_EQ(opened.ReadError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Replace((root_ / "new.ini").c_str(), "[s]\nk=1\n", &opened));
  EXPECT_EQ(ReadBytes(root_ / "new.ini"), "[s]\r\nk=1\r\n");
  // The user's file starts from the shipped copy, so a snapshot of that copy matches it.
  WriteBytes(program_ / "shipped.ini", "[s]\r\nk=shipped\r\n");
  const profile::Snapshot shipped("shipped.ini");
  EXPECT_TRUE(Replace("shipped.ini", "[s]\r\nk=mine\r\n", &shipped));
  EXPECT_EQ(ReadBytes(UserFile("shipped.ini")), "[s]\r\nk=mine\r\n");
  EXPECT_EQ(ReadBytes(program_ / "shipped.ini"), "[s]\r\nk=shipped\r\n");
}

// A character the code page lacks has no spelling, instead of becoming a question mark.
TEST_F(WholeFileTest, ACharacterTheCodePageLacksHasNoSpelling) {
  for (const char* text : {"[s]\r\nk=\xF0\x9F\x98\x80\r\n", "[s]\r\nk=caf\xC3\xA9\r\n", "[s]\r\nk=\xFF\r\n"}) {
    EXPECT_FALSE(profile::EncodeText(text)) << text;
  }
}

// Past the process's file-size limit (ulimit -f) the system refuses the write: a failed write, in a
// process that lives on, and no temporary file left.
TEST_F(WholeFileTest, AWritePastTheFileSizeLimitFailsAndLeavesNothingBehind) {
  WriteBytes(UserFile(), "[s]\r\nk=1\r\n");
  const pid_t writer = fork();
  if (writer == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool failed =
        !profile::ReplaceFileBytes("ringshift.ini", "[s]\r\nk=" + std::string(1000, 'x') + "\r\n", nullptr) &&
        GetLastError() == ERROR_FILE_TOO_LARGE;
    _exit(failed ? 0 : 1);
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(UserFile()), "[s]\r\nk=1\r\n");
  EXPECT_FALSE(std::filesystem::exists(profile::TemporaryFileOf(UserFile())));
}

// What a write killed before its rename left is removed by the next write, even one that changes
// nothing, and on request.
TEST_F(WholeFileTest, WhatAKilledWriteLeftIsRemovedByTheNextWriteOrOnRequest) {
  const std::filesystem::path left = profile::TemporaryFileOf(UserFile());
  EXPECT_EQ(left.filename(), ".ringshift.ini.tmp");  // hidden: no file dialog lists it
  WriteBytes(UserFile(), "[s]\r\nk=1\r\n");
  const profile::Snapshot opened("ringshift.ini");
  WriteBytes(left, "[s]\r\nk=half");
  EXPECT_TRUE(profile::RemoveLeftoverWrite("ringshift.ini"));
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(profile::RemoveLeftoverWrite("ringshift.ini"));  // nothing left is no failure
  WriteBytes(left, "[s]\r\nk=half");
  WriteBytes(UserFile(), "[s]\r\nk=2\r\n");
  EXPECT_FALSE(Replace("ringshift.ini", "[s]\r\nk=mine\r\n", &opened));
  EXPECT_FALSE(std::filesystem::exists(left));
}

}  // namespace
