// Where a file name leads: the user's configuration folder, the shipped default copy, absolute names.
#include <unistd.h>

#include <algorithm>
#include <string>

#include "profile_fixture.h"
#include "profile_testing.h"
#include "win32/profile.h"

namespace {

namespace fs = std::filesystem;

using FileLocationTest = ProfileTest;

// The shipped default copy. Its comment line shows that a first write keeps the copy's text, not
// just its keys.
const std::string kShipped = "; shipped stages\r\n[ringshift]\r\nmax_number=2\r\n[puzzle_no.1]\r\nclear_count=50\r\n";

TEST_F(FileLocationTest, ReadsSeeTheShippedCopyUntilTheUserHasAFile) {
  WriteBytes(program_ / "ringshift.ini", kShipped);
  // With no user file yet, the read gives 2 from the shipped copy; once the user file exists, its
  // 3 wins.
  EXPECT_EQ(GetPrivateProfileIntA("ringshift", "max_number", 1, "ringshift.ini"), 2u);
  WriteBytes(UserFile(), "[ringshift]\r\nmax_number=3\r\n");
  EXPECT_EQ(GetPrivateProfileIntA("ringshift", "max_number", 1, "ringshift.ini"), 3u);
}

TEST_F(FileLocationTest, FirstWriteStartsFromTheShippedCopyAndLeavesTheProgramFolderAlone) {
  WriteBytes(program_ / "ringshift.ini", kShipped);
  EXPECT_FALSE(fs::exists(config_));
  // The user's folder does not exist before this write; the write creates the file from the
  // shipped copy, with the one key changed.
  ASSERT_TRUE(WritePrivateProfileStringA("puzzle_no.1", "clear_count", "23", "ringshift.ini"));
  EXPECT_EQ(ReadBytes(UserFile()),
            "; shipped stages\r\n[ringshift]\r\nmax_number=2\r\n[puzzle_no.1]\r\nclear_count=23\r\n");
  EXPECT_EQ(UserFile(), config_ / "ringshift" / "ringshift.ini");
  EXPECT_EQ(ReadBytes(program_ / "ringshift.ini"), kShipped);
  // The program folder still holds only the shipped copy, so nothing was written beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(program_), fs::directory_iterator()), 1);
}

TEST_F(FileLocationTest, ShippedCopyIsFoundBesideTheProgramAndInItsShareFolder) {
  // With an empty default-copy folder, the lookup is left to find the copy from the running
  // program's location, built below from /proc/self/exe.
  profile::testing::SetDefaultCopyFolder({});
  const fs::path program_folder = fs::read_symlink("/proc/self/exe").parent_path();
  // The process id keeps the names of concurrent test runs apart, since these files go beside the
  // real test program.
  const std::string stem = "profile-location-" + std::to_string(getpid());
  const std::string name = stem + ".ini";
  const fs::path beside = program_folder / name;
  const fs::path shared = program_folder / ".." / "share" / stem / name;
  WriteBytes(shared, "[s]\nk=shared\n");
  // Only the share-folder copy exists here; once a copy beside the program is written, that one
  // wins.
  EXPECT_EQ(Read("s", "k", name.c_str()), "shared");
  WriteBytes(beside, "[s]\nk=beside\n");
  EXPECT_EQ(Read("s", "k", name.c_str()), "beside");
  fs::remove(beside);
  fs::remove_all(shared.parent_path());
}

TEST_F(FileLocationTest, AbsoluteNameIsUsedAsGiven) {
  const fs::path file = root_ / "elsewhere" / "stages.ini";
  WriteBytes(file, "[s]\nk=1\n");
  // An absolute name is used as given, and the user's configuration folder is never created.
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "2", file.c_str()));
  EXPECT_EQ(ReadBytes(file), "[s]\nk=2\n");
  EXPECT_EQ(Read("s", "k", file.c_str()), "2");
  // "\" separates folders too.
  std::string backslashed = file.string();
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  EXPECT_EQ(Read("s", "k", backslashed.c_str()), "2");
  EXPECT_FALSE(fs::exists(config_));
}

// A name that starts with "/" is a path of this system: "\" is a character of its file name.
TEST_F(FileLocationTest, ANameFromTheRootKeepsItsBackslashes) {
  fs::create_directories(root_ / "sa");
  // A single name holding a backslash, in root_, not the file ve.ini in root_/sa.
  const fs::path file = root_ / "sa\\ve.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "1", file.c_str()));
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_FALSE(fs::exists(root_ / "sa" / "ve.ini"));
  EXPECT_EQ(Read("s", "k", file.c_str()), "1");
}

TEST_F(FileLocationTest, RelativeNameWithAFolderIsTakenFromTheCurrentFolder) {
  const fs::path current = root_ / "current";
  fs::create_directories(current / "sub");
  const fs::path previous = fs::current_path();
  // Relative names resolve against the current folder, which is restored at the end.
  fs::current_path(current);
  const std::pair<const char*, fs::path> names[] = {
      {".\\games.ini", current / "games.ini"},
      {"./games.ini", current / "games.ini"},
      {"sub\\games.ini", current / "sub" / "games.ini"},
      {"..\\up.ini", root_ / "up.ini"},
  };
  for (const auto& [name, file] : names) {
    // Each value is the name itself, so the file's text shows which name wrote it.
    EXPECT_TRUE(WritePrivateProfileStringA("s", "name", name, name)) << name;
    EXPECT_EQ(ReadBytes(file), "[s]\nname=" + std::string(name) + "\n") << name;
    EXPECT_EQ(Read("s", "name", name), name) << name;
    // "./games.ini" and ".\\games.ini" lead to the same file, so each case starts without it.
    fs::remove(file);
  }
  fs::current_path(previous);
  EXPECT_FALSE(fs::exists(config_));
}

TEST_F(FileLocationTest, WriteThroughALinkChangesItsTarget) {
  const fs::path target = root_ / "kept-elsewhere.ini";
  WriteBytes(target, "[s]\nk=1\n");
  fs::create_directories(UserFile().parent_path());
  // The user's file is a link to a file elsewhere.
  fs::create_symlink(target, UserFile());
  ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "2", "ringshift.ini"));
  // The link stays a link, and its target gets the new value.
  EXPECT_TRUE(fs::is_symlink(UserFile()));
  EXPECT_EQ(ReadBytes(target), "[s]\nk=2\n");
}

TEST_F(FileLocationTest, NamesThatWouldLeaveTheConfigFolderOrNameNoFileLeadNowhere) {
  // Each name either leaves the configuration folder or names no file. Each fails with
  // ERROR_INVALID_PARAMETER, reads give the default, and no folder is created.
  for (const char* name : {"..", ".", "", "sub/", "sub\\", "\\"}) {
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", name)) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << name;
    EXPECT_EQ(Read("s", "k", name), "<default>") << name;
  }
  EXPECT_FALSE(fs::exists(config_));
}

}  // namespace
