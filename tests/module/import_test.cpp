// Binding exports by name at the first call, and the end of the program when one is missing.
#include <gtest/gtest.h>

#include "module/lazy_import.h"
#include "module_test_support.h"

namespace {

using module_test::kLibraryName;

// Nothing is loaded when the object is built; the library and the export are looked up on the
// first call.
TEST(LazyImport, BindsAtTheFirstCallAndCallsThrough) {
  module::LazyImport<int(int)> answer{kLibraryName, "TestLibraryAnswer"};
  EXPECT_EQ(answer(1), 43);
  EXPECT_EQ(answer(-42), 0);
  // After a call, Get() returns the bound function pointer.
  EXPECT_NE(answer.Get(), nullptr);
}

// The death tests run the call in a child process; the program must exit with the status reserved
// for missing imports.
TEST(LazyImportDeathTest, MissingLibraryEndsTheProgramNamingTheFilesAndPlaces) {
  module::LazyImport<int()> missing{"nosuchlibrary.dll", "Anything"};
  EXPECT_EXIT(missing(), ::testing::ExitedWithCode(module::kMissingImportExitStatus),
              "cannot load the library nosuchlibrary\\.dll: looked for libnosuchlibrary\\.so, nosuchlibrary\\.so "
              "in /.*/bin and on the system's library path");
}

TEST(LazyImportDeathTest, MissingExportEndsTheProgramNamingTheExport) {
  module::LazyImport<int()> missing{kLibraryName, "NoSuchExport"};
  // The message gives both the name the caller used and the path of the file that was actually
  // loaded.
  EXPECT_EXIT(missing(), ::testing::ExitedWithCode(module::kMissingImportExitStatus),
              "the library moduletestlib\\.dll \\(/.*/libmoduletestlib\\.so\\) has no export NoSuchExport");
}

}  // namespace
