// Loading the test library by its ".dll" name: its entry point, its resources, its exports and
// its unloading.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "module_test_support.h"
#include "test_library.h"
#include "win32/module.h"

namespace {

using module_test::DataFile;
using module_test::kLibraryName;
using module_test::ResourceText;

// Converting through void (*)(), a plain function-pointer type, turns the untyped result of
// GetProcAddress into the caller's signature; a missing export stays null.
template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// On Linux, /proc/self/exe links to the running program, so its parent is the folder that the
// library is expected to load from.
std::filesystem::path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// The test library's detach observer writes the handle it is given here, so a test can see which
// module was detached.
HMODULE detachedModule = nullptr;
void RecordDetach(HMODULE module) { detachedModule = module; }

TEST(ModuleLibrary, LoadsFromTheProgramFolderAndItsEntryPointGetsItsHandle) {
  const HMODULE library = LoadLibraryA(kLibraryName);
  ASSERT_NE(library, nullptr);
  char path[4096] = {};
  ASSERT_GT(GetModuleFileNameA(library, path, sizeof path), 0u);
  // The ".dll" name resolves to a "lib"-prefixed ".so" file beside the program.
  EXPECT_EQ(std::filesystem::path(path), ProgramFolder() / "libmoduletestlib.so");
  EXPECT_EQ(GetModuleHandleA(kLibraryName), library);

  const auto instance = Export<decltype(&TestLibraryInstance)>(library, "TestLibraryInstance");
  const auto attachCount = Export<decltype(&TestLibraryAttachCount)>(library, "TestLibraryAttachCount");
  ASSERT_NE(instance, nullptr);
  // The entry point stores the handle it was given, and it must match the one LoadLibraryA
  // returned.
  EXPECT_EQ(instance(), library);
  EXPECT_EQ(attachCount(), 1);

  // Each module sees its own table under the same numbers.
  EXPECT_EQ(ResourceText(library, 101, 10), DataFile("library_text.txt"));
  // A null module stands for the program itself, so the same resource numbers give the program's
  // own text.
  EXPECT_EQ(ResourceText(nullptr, 101, 10), DataFile("program_text.txt"));
  // This size comes from a lookup the library makes on itself, which must find its own table
  // rather than the program's.
  const auto ownSize = Export<decltype(&TestLibraryOwnResourceSize)>(library, "TestLibraryOwnResourceSize");
  EXPECT_EQ(ownSize(101), DataFile("library_text.txt").size());

  // Loading again, under either name, gives the same module without a second attach.
  EXPECT_EQ(LoadLibraryA("libmoduletestlib.so"), library);
  EXPECT_EQ(attachCount(), 1);
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_TRUE(FreeLibrary(library));
}

TEST(ModuleLibrary, OnlyTheLibrarysOwnExportsAreBound) {
  const HMODULE library = LoadLibraryA(kLibraryName);
  ASSERT_NE(library, nullptr);
  const auto answer = Export<decltype(&TestLibraryAnswer)>(library, "TestLibraryAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(1), 43);
  // Lookups return only functions that the library itself exports; hidden symbols, functions of
  // its dependencies, unknown names, ordinals and a null name all give null.
  EXPECT_EQ(GetProcAddress(library, "TestLibraryHidden"), nullptr);  // not exported
  EXPECT_EQ(GetProcAddress(library, "FindResourceA"), nullptr);      // a dependency's export
  EXPECT_EQ(GetProcAddress(library, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(1)), nullptr);  // ordinals are not kept
  EXPECT_EQ(GetProcAddress(library, nullptr), nullptr);
  FreeLibrary(library);
}

TEST(ModuleLibrary, LastFreeUnloadsWithADetachAndWithdrawsTheResources) {
  const HMODULE library = LoadLibraryA(kLibraryName);
  ASSERT_NE(library, nullptr);
  // The observer is installed before the global is reset, so the value checked afterwards can only
  // come from the detach caused by this free.
  Export<decltype(&TestLibrarySetDetachObserver)>(library, "TestLibrarySetDetachObserver")(RecordDetach);
  detachedModule = nullptr;
  EXPECT_TRUE(FreeLibrary(library));
  EXPECT_EQ(detachedModule, library);
  // Once the last reference is freed, the module's resources, its handle lookup and any further
  // free all fail.
  EXPECT_EQ(FindResourceA(library, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(10)), nullptr);
  EXPECT_EQ(GetModuleHandleA(kLibraryName), nullptr);
  EXPECT_FALSE(FreeLibrary(library));
}

TEST(ModuleLibrary, MissingLibrariesAndBadNamesGiveNoModule) {
  // A bare name, an absolute path that does not exist, an empty string and a null name all give no
  // module.
  EXPECT_EQ(LoadLibraryA("nosuchlibrary.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA("nosuchlibrary"), nullptr);
  EXPECT_EQ(LoadLibraryA("/nonexistent/libx.so"), nullptr);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_EQ(GetModuleHandleA("nosuchlibrary.dll"), nullptr);
}

TEST(ModuleLibrary, ProgramFileNameIsTheProgramsPathAndLongNamesAreCut) {
  char path[4096] = {};
  // The returned length excludes the terminator and equals the length of the program's real path.
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(path, expected);
  EXPECT_EQ(length, expected.size());
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  // When the buffer is too small, the path is cut to fit together with its terminator, and the
  // buffer size is returned: 4 characters in 5 bytes.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(std::string(small), expected.substr(0, 4));
  EXPECT_EQ(GetModuleFileNameA(nullptr, nullptr, 10), 0u);
}

}  // namespace
