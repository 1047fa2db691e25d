// The resource generator's answers to malformed manifests and version descriptions.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "module_test_support.h"

namespace {

namespace fs = std::filesystem;

class ResourceGenerator : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  ResourceGenerator() : folder_(fs::temp_directory_path() / ("resgen-test-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    Write("a.bin", "abc");
  }
  ~ResourceGenerator() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  struct Result {
    int status;
    std::string output;
  };
  // Runs the generator through the shell with stderr merged into the pipe, so error messages can
  // be searched in output. The status is the exit code, or -1 when the process did not exit
  // normally.
  Result Run(const std::string& arguments) {
    const std::string command = std::string(RESGEN_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }
  // The manifest is always written as m.txt, which is why the expected messages start with
  // "m.txt:<line>".
  Result Table(const std::string& manifest) {
    Write("m.txt", manifest);
    return Run("table --output " + (folder_ / "out.cpp").string() + " --manifest " + (folder_ / "m.txt").string());
  }
  // The description is always written as v.txt, so the expected messages start with
  // "v.txt:<line>".
  Result Version(const std::string& description) {
    Write("v.txt", description);
    return Run("version --description " + (folder_ / "v.txt").string() + " --output " + (folder_ / "v.bin").string());
  }

  fs::path folder_;
};

TEST_F(ResourceGenerator, MalformedManifestLinesAreReportedWithTheirLineNumber) {
  const struct {
    const char* manifest;
    const char* message;
  } cases[] = {
      {"# ok\n2 100 0411 a.bin\n", "m.txt:2: bad language \"0411\""},
      {"2 x 0x0411 a.bin\n", "m.txt:1: bad number \"x\""},
      {"2 100 0x0411\n", "m.txt:1: expected \"<type> <id> <language> <file>\""},
      {"2 70000 0x0411 a.bin\n", "m.txt:1: bad number \"70000\""},
      {"2 -1 0x0411 a.bin\n", "m.txt:1: bad number \"-1\""},
      {"2 1 0x0411 a.bin\n\n2 1 0x0411 a.bin\n", "m.txt:3: resource 2 1 0x0411 listed twice"},
      {"2 1 0x0411 missing.bin\n", "missing.bin: cannot read"},
  };
  // Each case must fail with status 1 and must print its message somewhere in the output.
  for (const auto& c : cases) {
    const Result result = Table(c.manifest);
    EXPECT_EQ(result.status, 1) << c.manifest;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.manifest << " gave: " << result.output;
  }
}

// A # starts a comment only where a word begins, so "a#b.bin" stays a file name. Entries come out
// as {type, id, language, size, data} in manifest order, giving kData0 (a.bin, 3 bytes) and kData1
// (1 byte).
TEST_F(ResourceGenerator, CommentsBlankLinesAndHashesInsideNamesAreAccepted) {
  Write("a#b.bin", "x");
  const Result result = Table("# resources\n\n2 1 0x0411 a.bin   # the first\n2 2 0x0409 a#b.bin\n");
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string source = module_test::FileText(folder_ / "out.cpp");
  EXPECT_NE(source.find("{2, 1, 0x0411, 3u, kData0}"), std::string::npos);
  EXPECT_NE(source.find("{2, 2, 0x0409, 1u, kData1}"), std::string::npos);
}

// Versions need four numbers, and names must be known and sit inside a section. String table keys
// need eight hex digits, and Translation needs pairs. Invalid UTF-8 is reported without a line
// number.
TEST_F(ResourceGenerator, MalformedVersionDescriptionsAreReported) {
  const struct {
    const char* description;
    const char* message;
  } cases[] = {
      {"[FixedFileInfo]\nFileVersion = 1.2.3\n", "v.txt:2: version \"1.2.3\" needs four numbers"},
      {"[FixedFileInfo]\nFileVerison = 1.2.3.4\n", "v.txt:2: unknown name \"FileVerison\""},
      {"FileVersion = 1.2.3.4\n", "v.txt:1: \"FileVersion\" outside a section"},
      {"[StringFileInfo 0411]\n", "v.txt:1: string table key \"0411\" is not eight hexadecimal digits"},
      {"[VarFileInfo]\nTranslation = 0x0411\n", "v.txt:2: Translation needs language and code page pairs"},
      {"[Other]\n", "v.txt:1: unknown section [Other]"},
      {"[StringFileInfo 041104b0]\nName = \xff\xfe\n", "text is not UTF-8"},
  };
  for (const auto& c : cases) {
    const Result result = Version(c.description);
    EXPECT_EQ(result.status, 1) << c.description;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.description << " gave: " << result.output;
  }
}

}  // namespace
