#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "argv_recording.h"
#include "win32/shell.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Arguments = std::vector<std::string>;

// The recording stand-in is built beside this test program.
fs::path Recorder() { return fs::path(shell::ProgramFolder()) / "record_argv"; }

void WriteFile(const fs::path& path, const std::string& text, fs::perms permissions) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, permissions);
}

// Sets PATH for its own lifetime and puts back the value it found.
class PathVariable {
 public:
  explicit PathVariable(const std::string& value) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~PathVariable() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// recording is declared after temp because it is built from temp.Path(), and members are built in
// declaration order.
class ProgramStart : public ::testing::Test {
 protected:
  TempFolder temp;
  ArgvRecording recording{temp.Path()};
};

TEST_F(ProgramStart, QuotedArgumentsArriveAsTheirArgv) {
  const fs::path folder = temp.Path() / "folder with blanks";
  fs::create_directories(folder);
  fs::copy_file(Recorder(), folder / "record_argv");
  const std::string program = (folder / "record_argv").string();

  // The line splits by the run-time rules: \" gives a quote, the two backslashes before a closing
  // quote give one, and "" is an empty argument; argv[0] is the program as written.
  ASSERT_TRUE(shell::StartProgram("\"" + program + R"(" "two words" plain quote\"inside "back\slash\\" "")"));
  EXPECT_EQ(recording.Wait(), (Arguments{program, "two words", "plain", R"(quote"inside)", R"(back\slash\)", ""}));
}

TEST_F(ProgramStart, ProgramInAFolderOfAnyNameGetsItsArgumentsFromABuiltCommandLine) {
  // Folder names with blanks, a quote, a trailing backslash, two quotes or a tab all survive
  // CommandLine; Clear removes each record so the next Wait cannot return it.
  for (const char* name : {"folder with blanks", "q\"uote x", "back\\slash\\", "\"\"", "\t tab"}) {
    const fs::path folder = temp.Path() / name;
    fs::create_directories(folder);
    fs::copy_file(Recorder(), folder / "record_argv");
    const std::string program = (folder / "record_argv").string();
    ASSERT_TRUE(shell::StartProgram(shell::CommandLine({program, name, "x"}))) << name;
    EXPECT_EQ(recording.Wait(), (Arguments{program, name, "x"})) << name;
    recording.Clear();
  }
}

TEST_F(ProgramStart, ProgramNamedWithExeIsFoundWithoutItBesideTheRunningProgram) {
  // A bare name ending in .exe is found without the ending in the running program's folder;
  // argv[0] keeps the name as written.
  ASSERT_TRUE(shell::StartProgram("record_argv.exe one"));
  EXPECT_EQ(recording.Wait(), (Arguments{"record_argv.exe", "one"}));
}

TEST_F(ProgramStart, ProgramIsFoundInAbsolutePathFoldersOnly) {
  const fs::path folder = temp.Path() / "bin";
  fs::create_directories(folder);
  fs::copy_file(Recorder(), folder / "pathprog");
  {
    // A relative entry would search the current folder; it is not used.
    const fs::path previous = fs::current_path();
    // From inside the folder the entry "." would reach pathprog, so not finding it shows relative
    // entries are skipped.
    fs::current_path(folder);
    PathVariable path(".:bin");
    EXPECT_FALSE(shell::FindProgram("pathprog"));
    fs::current_path(previous);
  }
  PathVariable path("/nonexistent:" + folder.string());
  // The lookup ignores case and drops .exe, passing over the folder that does not exist.
  EXPECT_EQ(shell::FindProgram("PATHPROG.EXE"), (folder / "pathprog").string());
  ASSERT_TRUE(shell::StartProgram("pathprog.exe x"));
  EXPECT_EQ(recording.Wait(), (Arguments{"pathprog.exe", "x"}));
}

TEST_F(ProgramStart, ProgramsThatCannotRunReportFailureAndStartNothing) {
  const fs::path not_executable = temp.Path() / "not_executable";
  WriteFile(not_executable, "#!/bin/sh\n", fs::perms::owner_read | fs::perms::owner_write);
  // Executable, but neither a program of this system nor a script with an interpreter line.
  const fs::path no_format = temp.Path() / "no_format";
  WriteFile(no_format, "echo hello\n", fs::perms::owner_all);

  struct Case {
    std::string line;
    UINT result;
  };
  // Missing names and a folder give ERROR_FILE_NOT_FOUND, a file without execute rights
  // ERROR_ACCESS_DENIED, and an executable with no known format ERROR_BAD_FORMAT.
  const Case cases[] = {
      {"", ERROR_FILE_NOT_FOUND},
      {"no_such_program_anywhere.exe", ERROR_FILE_NOT_FOUND},
      {(temp.Path() / "missing").string(), ERROR_FILE_NOT_FOUND},
      {temp.Path().string(), ERROR_FILE_NOT_FOUND},
      {not_executable.string(), ERROR_ACCESS_DENIED},
      {no_format.string(), ERROR_BAD_FORMAT},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(shell::StartProgram(c.line)) << c.line;
    EXPECT_EQ(WinExec(c.line.c_str(), SW_SHOWNORMAL), c.result) << c.line;
  }
  EXPECT_FALSE(recording.RanWithin(200ms));
}

TEST_F(ProgramStart, WinExecReportsAStartAndLeavesNoChildBehind) {
  // WinExec reports a start with a value above 31.
  EXPECT_GT(WinExec(("\"" + Recorder().string() + "\" x").c_str(), SW_SHOWNORMAL), 31u);
  EXPECT_EQ(recording.Wait(), (Arguments{Recorder().string(), "x"}));
  // The program ran as a grandchild; the only child was reaped before the start returned.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(FindExistingFile, FindsFilesByThePlatformsNamingRules) {
  TempFolder temp;
  WriteFile(temp.Path() / "Tool.TXT", "x", fs::perms::owner_read | fs::perms::owner_write);
  WriteFile(temp.Path() / "msinfo32", "x", fs::perms::owner_all);
  WriteFile(temp.Path() / "plain", "x", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directories(temp.Path() / "folder");

  struct Case {
    std::string name;
    std::string found;
  };
  // Names match in any case and come back as they lie on disk; .exe is dropped only for a file
  // with execute rights, and folders and empty names give "".
  const Case cases[] = {
      {"Tool.TXT", "Tool.TXT"},
      {"tool.txt", "Tool.TXT"},
      {"MSINFO32.EXE", "msinfo32"},  // a program carries no ending here
      {"msinfo32.exe", "msinfo32"},
      {"plain.exe", ""},  // only a program is found without the ending
      {"missing", ""},
      {"folder", ""},  // folders are not files
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::FindExistingFile((temp.Path() / c.name).string()), c.found) << c.name;
  }
  EXPECT_EQ(shell::FindExistingFile(""), "");
}

}  // namespace
