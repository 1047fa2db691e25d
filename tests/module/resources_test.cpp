// Resource tables embedded by the build, looked up in the test program.
#include <gtest/gtest.h>

#include "module_test_support.h"
#include "win32/module.h"

namespace {

using module_test::DataFile;
using module_test::ResourceText;

// A null module and GetModuleHandleA(nullptr) both mean the program. The text form "#101" finds
// the same entry as integer id 101, and "#10" finds the same entry as type 10.
TEST(ModuleResources, ProgramResourcesAreFoundByIntegerIdAndType) {
  EXPECT_EQ(ResourceText(nullptr, 101, 10), DataFile("program_text.txt"));
  EXPECT_EQ(ResourceText(GetModuleHandleA(nullptr), 101, 10), DataFile("program_text.txt"));
  const HRSRC byText = FindResourceA(nullptr, "#101", MAKEINTRESOURCEA(10));
  EXPECT_EQ(byText, FindResourceA(nullptr, MAKEINTRESOURCEA(101), "#10"));
  EXPECT_NE(byText, nullptr);
}

// Type 2 is RT_BITMAP. The 268-byte file holds every byte value, so any escaping error in the
// embedding would change the text.
TEST(ModuleResources, EveryByteValueSurvivesTheEmbedding) {
  const std::string expected = DataFile("all_bytes.bin");
  ASSERT_EQ(expected.size(), 268u);
  EXPECT_EQ(ResourceText(nullptr, 200, 2), expected);
}

// Two loads lock to the same address, which shows the data is not copied for each load.
TEST(ModuleResources, LockingPointsIntoTheModulesDataWithoutCopying) {
  const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(200), RT_BITMAP);
  const HGLOBAL first = LoadResource(nullptr, found);
  const HGLOBAL second = LoadResource(nullptr, found);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LockResource(first), LockResource(second));
  EXPECT_EQ(SizeofResource(nullptr, found), 268u);
  EXPECT_EQ(FreeResource(first), FALSE);  // released: zero is success
  EXPECT_EQ(FreeResource(second), FALSE);
}

// Id 300 of type 10 is listed under more than one language.
TEST(ModuleResources, FirstListedEntryWinsWhateverItsLanguage) {
  EXPECT_EQ(ResourceText(nullptr, 300, 10), DataFile("program_text.txt"));  // 0x0409 is listed first
}

// Id 102 is absent, and id 101 exists only as type 10. A string name, "#" without digits, an id
// past 16 bits, a null name and a pointer that is not a module all give null.
TEST(ModuleResources, MissingResourcesAndBadHandlesGiveNothing) {
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(102), MAKEINTRESOURCEA(10)), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(101), RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "ABOUT", MAKEINTRESOURCEA(10)), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "#", MAKEINTRESOURCEA(10)), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "#70000", MAKEINTRESOURCEA(10)), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, nullptr, MAKEINTRESOURCEA(10)), nullptr);
  int notAModule = 0;
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(&notAModule), MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(10)),
            nullptr);
  // This entry has the same shape as a table entry but lies outside the module's table, so
  // LoadResource and SizeofResource give null and 0.
  const ModuleResource stray{10, 101, 0x0411, 4, reinterpret_cast<const BYTE*>("abcd")};
  const auto strayHandle = reinterpret_cast<HRSRC>(const_cast<ModuleResource*>(&stray));
  EXPECT_EQ(LoadResource(nullptr, strayHandle), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, strayHandle), 0u);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

}  // namespace
