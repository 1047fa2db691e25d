/*
 * Checks how the system-information command turns registry values into a program start or into its
 * one failure message, and how help command lines reach the viewer. Each test writes the registry
 * store's text with WriteDefault, calls commands::ShowSystemInfo with RecordedEffects, and
 * compares the recorded starts and messages. Those effects also start the real program, so
 * ArgvRecording, set up on the store's temp folder, receives the arguments the started program
 * got. ReadRegValue's reading of texts and double words is checked value by value.
 */
#include <gtest/gtest.h>

#include "argv_recording.h"
#include "commands/help_commands.h"
#include "commands/system_info.h"
#include "registry_store.h"
#include "win32/shell.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Arguments = std::vector<std::string>;
using commands::kSystemInfoUnavailable;

// The real program start, with a record of what was asked.
class RecordedEffects : public commands::SystemInfoEffects {
 public:
  // Records the line before starting it, so a start that fails is still listed, and returns the
  // shell's own result so that ShowSystemInfo sees real failures.
  bool StartProgram(const std::string& commandLine) override {
    starts.push_back(commandLine);
    return shell::StartProgram(commandLine);
  }
  void MessageBox(const std::string& text) override { messages.push_back(text); }

  std::vector<std::string> starts;
  std::vector<std::string> messages;
};

// The argument-recording program beside the test program; tests start it directly or copy it under
// the tool's name.
fs::path Recorder() { return fs::path(shell::ProgramFolder()) / "record_argv"; }

class SystemInfo : public ::testing::Test {
 protected:
  // A folder with blanks that holds the tool, as the second value would name it.
  fs::path ToolFolder() const {
    fs::path folder = stores.Temp() / "shared tools";
    fs::create_directories(folder);
    return folder;
  }
  void InstallTool(const fs::path& folder) const { fs::copy_file(Recorder(), folder / "msinfo32"); }

  // Store text for the first value: the command line goes between the quotes unchanged, so any
  // quote inside it must already be written as a backslash and a quote, as the first test does.
  static std::string ToolPathValue(const std::string& commandLine) {
    return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=\"" + commandLine + "\"\n";
  }
  static std::string ToolFolderValue(const fs::path& folder) {
    // In the store's quoted text a backslash and a quote are written after a backslash.
    std::string quoted;
    for (const char c : folder.string()) {
      if (c == '\\' || c == '"') quoted += '\\';
      quoted += c;
    }
    return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n\"MSINFO\"=\"" + quoted + "\"\n";
  }

  // Declared before recording, whose initializer reads stores.Temp(); members are built in
  // declaration order.
  RegistryStores stores;
  ArgvRecording recording{stores.Temp()};
  RecordedEffects effects;
};

TEST_F(SystemInfo, FirstValueIsStartedAsItIsAndTheSecondIsNotUsed) {
  const fs::path folder = ToolFolder();
  InstallTool(folder);
  // Were the second value used, the tool in its folder would be started as well.
  stores.WriteDefault(ToolPathValue("\\\"" + Recorder().string() + "\\\" /report") + ToolFolderValue(folder));
  commands::ShowSystemInfo(effects);
  EXPECT_EQ(effects.starts, (Arguments{"\"" + Recorder().string() + "\" /report"}));
  EXPECT_TRUE(effects.messages.empty());
  EXPECT_EQ(recording.Wait(), (Arguments{Recorder().string(), "/report"}));
}

TEST_F(SystemInfo, SecondValueStartsTheToolInItsFolderOfAnyName) {
  // A quote and a trailing backslash in the folder name check that the started line quotes the
  // tool's path, so that splitting it gives back exactly one argument.
  for (const char* name : {"shared tools", "q\"uote x", "back\\slash\\"}) {
    const fs::path folder = stores.Temp() / name;
    fs::create_directories(folder);
    InstallTool(folder);
    stores.WriteDefault(ToolFolderValue(folder));
    // Each case starts from empty records, and recording.Clear below keeps the next Wait from
    // seeing this case's start.
    effects = {};
    commands::ShowSystemInfo(effects);
    const std::string tool = (folder / "MSINFO32.EXE").string();
    ASSERT_EQ(effects.starts.size(), 1u) << name;
    EXPECT_EQ(shell::SplitCommandLine(effects.starts[0]), (Arguments{tool})) << name;
    EXPECT_TRUE(effects.messages.empty()) << name;
    EXPECT_EQ(recording.Wait(), (Arguments{tool})) << name;
    recording.Clear();
  }
}

// The registry default shipped with the game finds the tool beside the program, whatever the
// program's folder is called.
TEST_F(SystemInfo, ShippedDefaultStartsTheToolBesideTheProgram) {
  const fs::path program_folder = stores.Temp() / "q\"uote x";
  fs::create_directories(program_folder);
  InstallTool(program_folder);
  registry::testing::SetStoreFolders(stores.User(), RINGSHIFT_SHIPPED_REGISTRY, program_folder.string());
  commands::ShowSystemInfo(effects);
  EXPECT_TRUE(effects.messages.empty());
  EXPECT_EQ(recording.Wait(), (Arguments{(program_folder / "MSINFO32.EXE").string()}));
}

TEST_F(SystemInfo, EveryFailureEndsInTheOneMessage) {
  const fs::path empty_folder = ToolFolder();
  struct Case {
    const char* what;
    std::string store;
    Arguments starts;
  };
  // Only a first value that is text or a double word reaches a start, and a failed start still
  // ends in the message. The double word 0x1f is started as its decimal text, 31, while a
  // read-only key and a 1024-character value start nothing.
  const Case cases[] = {
      {"both values missing", "", {}},
      {"second value only, tool missing", ToolFolderValue(empty_folder), {}},
      {"first value names no program", ToolPathValue("no_such_tool.exe"), {"no_such_tool.exe"}},
      {"first value is a double word",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n\"PATH\"=dword:0000001f\n",
       {"31"}},
      {"first key allows reading only",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO] read-only\n\"PATH\"=\"" + Recorder().string() +
           "\"\n",
       {}},
      {"first value too large", ToolPathValue(std::string(1024, 'x')), {}},
  };
  for (const Case& c : cases) {
    stores.WriteDefault(c.store);
    effects = {};
    commands::ShowSystemInfo(effects);
    EXPECT_EQ(effects.starts, c.starts) << c.what;
    EXPECT_EQ(effects.messages, (Arguments{kSystemInfoUnavailable})) << c.what;
  }
  // No case may have started the recorder, although several cases try a start.
  EXPECT_FALSE(recording.RanWithin(200ms));
}

TEST_F(SystemInfo, ReadRegValueReadsTextsAndDoubleWords) {
  stores.WriteDefault(
      "[HKEY_LOCAL_MACHINE\\Values]\n"
      "\"Text\"=\"C:\\\\Tools\"\n"
      "\"Longest\"=\"" +
      std::string(1023, 'a') +
      "\"\n"
      "\"TooLong\"=\"" +
      std::string(1024, 'a') +
      "\"\n"
      "\"D1f\"=dword:0000001f\n"
      "\"D12345678\"=dword:12345678\n"
      "\"Dffff\"=dword:0000ffff\n"
      "\"Dffffffff\"=dword:ffffffff\n"
      "\"D01020304\"=dword:01020304\n"
      "\"Dabcdef\"=dword:00abcdef\n"
      "\"D7f00\"=dword:00007f00\n"
      "\"D0\"=dword:00000000\n");
  struct Case {
    const char* name;
    std::int16_t flag;
    std::string text;
  };
  // Flag -1 marks a value that was read and 0 a failure, after which text is emptied rather than
  // left as it was; 1023 characters still fit, while 1024 do not.
  const Case cases[] = {
      {"Text", -1, "C:\\Tools"},
      {"Longest", -1, std::string(1023, 'a')},
      {"TooLong", 0, ""},
      {"Missing", 0, ""},
      {"D1f", -1, "31"},
      {"D12345678", -1, "305419896"},
      // Up to four digits read as a 16-bit number, up to eight as a 32-bit one.
      {"Dffff", -1, "-1"},
      {"Dffffffff", -1, "-1"},
      {"Dabcdef", -1, "11259375"},
      // Each byte's digits without leading zeros: 04 03 02 01 read backwards give "1234".
      {"D01020304", -1, "4660"},
      // The bytes end at the first zero byte; no digits leave "&h", which is no number.
      {"D7f00", -1, "&h"},
      {"D0", -1, "&h"},
  };
  for (const Case& c : cases) {
    std::string text = "left over";
    EXPECT_EQ(commands::ReadRegValue(HKEY_LOCAL_MACHINE, "values", c.name, text), c.flag) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  std::string text = "left over";
  EXPECT_EQ(commands::ReadRegValue(HKEY_LOCAL_MACHINE, "No\\Such\\Key", "Text", text), 0);
  EXPECT_EQ(text, "");
}

// The game help line from ForPlayCommandLine is started for real and split by the recorder, while
// the application help line is only split; both must keep a folder with blanks, quotes or a
// trailing backslash as one argument.
TEST(HelpCommandLine, FolderOfAnyNameReachesTheViewerAsOneArgument) {
  TempFolder temp;
  ArgvRecording recording(temp.Path());
  for (const char* folder : {"my games", "my \"games\"\\"}) {
    const std::string app_dir = (temp.Path() / folder / "kirimon").string() + "/";
    const std::string line = commands::ForPlayCommandLine(app_dir);
    // "winhelp" beside this test program is the recording stand-in.
    ASSERT_TRUE(shell::StartProgram(line)) << line;
    EXPECT_EQ(recording.Wait(), (Arguments{"winhelp.exe", app_dir + "ringshift.hlp"})) << line;
    recording.Clear();
    EXPECT_EQ(shell::SplitCommandLine(commands::HelpViewerCommandLine(app_dir + "sorbane.HLP")),
              (Arguments{"winhelp.exe", app_dir + "sorbane.HLP"}));
  }
}

}  // namespace
