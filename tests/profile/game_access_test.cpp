// The settings file accessed exactly as the game does: names and values in fixed-width fields
// with trailing blanks, receiving buffers of NUL characters one larger than the size passed.
#include <string>

#include "profile_fixture.h"
#include "win32/profile.h"

namespace {

const std::string kStages =
    "[ringshift]\r\n"
    "max_number=12\r\n"
    "\r\n"
    "[puzzle_no.7]\r\n"
    "data_no.1=00100\r\n"
    "data_no.2=00100\r\n"
    "data_no.3=11111\r\n"
    "data_no.4=00100\r\n"
    "data_no.5=00100\r\n"
    "clear_count=40\r\n"
    "name=ABC\r\n"
    "\r\n"
    "[puzzle_no.12]\r\n"
    "data_no.1=123456789\r\n"
    "data_no.2=12345678901234567\r\n"
    "name=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n";

class GameAccessTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    WriteBytes(UserFile(), kStages);
  }

  // Access 2: row k of stage n into a fresh 15-character buffer with size 14.
  static std::string PatternRow(int stage, int k, DWORD* count = nullptr) {
    const std::string section = NameField("puzzle_no." + std::to_string(stage));
    const std::string key = NameField("data_no." + std::to_string(k));
    std::string buffer(15, '\0');
    const DWORD copied =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), "00000", buffer.data(), 14, "ringshift.ini");
    if (count != nullptr) *count = copied;
    EXPECT_EQ(buffer[14], '\0');
    return buffer;
  }

  // Access 3: the stored best and the holder's name of stage n.
  static int StoredBest(int stage) {
    const std::string section = NameField("puzzle_no." + std::to_string(stage));
    return static_cast<std::int16_t>(GetPrivateProfileIntA(section.c_str(), "clear_count", 1, "ringshift.ini"));
  }
  static std::string StoredName(int stage, DWORD* count = nullptr) {
    const std::string section = NameField("puzzle_no." + std::to_string(stage));
    std::string buffer(20, '\0');
    const DWORD copied = GetPrivateProfileStringA(section.c_str(), "name", "None", buffer.data(), 19, "ringshift.ini");
    if (count != nullptr) *count = copied;
    return buffer.substr(0, buffer.find('\0'));
  }

  // Access 4: the new record of stage n, count and name in one write.
  static void WriteRecord(int stage, int moves, const std::string& name) {
    const std::string section = NameField("puzzle_no." + std::to_string(stage));
    const std::string count = ValueField(std::to_string(moves));
    const std::string holder = ValueField(name);
    const profile::KeyValue record[] = {{"clear_count", count.c_str()}, {"name", holder.c_str()}};
    EXPECT_TRUE(profile::WriteKeys(section.c_str(), record, "ringshift.ini"));
  }
};

TEST_F(GameAccessTest, StageCountIsReadOrDefaultsToOne) {
  EXPECT_EQ(GetPrivateProfileIntA("ringshift", "max_number", 1, "ringshift.ini"), 12u);
  std::filesystem::remove(UserFile());
  EXPECT_EQ(GetPrivateProfileIntA("ringshift", "max_number", 1, "ringshift.ini"), 1u);
}

TEST_F(GameAccessTest, PatternRowsAreReadThroughNameFields) {
  const char* expected[] = {"00100", "00100", "11111", "00100", "00100"};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(PatternRow(7, k).substr(0, 5), expected[k - 1]) << "row " << k;

  // A two-digit stage; a nine-digit row arrives whole and counts by its first five characters.
  DWORD count = 0;
  EXPECT_EQ(PatternRow(12, 1, &count), std::string("123456789\0\0\0\0\0\0", 15));
  EXPECT_EQ(count, 9u);
  // At most 13 characters arrive, followed by a NUL.
  EXPECT_EQ(PatternRow(12, 2, &count), std::string("1234567890123\0\0", 15));
  EXPECT_EQ(count, 13u);
  // Missing rows and missing stages read "00000".
  EXPECT_EQ(PatternRow(12, 3).substr(0, 5), "00000");
  EXPECT_EQ(PatternRow(99, 1).substr(0, 5), "00000");
}

TEST_F(GameAccessTest, RecordIsReadWithItsDefaults) {
  EXPECT_EQ(StoredBest(7), 40);
  EXPECT_EQ(StoredName(7), "ABC");
  // No clear_count reads 1; a name longer than 18 bytes comes back as its first 18 bytes.
  DWORD count = 0;
  EXPECT_EQ(StoredBest(12), 1);
  EXPECT_EQ(StoredName(12, &count), "ABCDEFGHIJKLMNOPQR");
  EXPECT_EQ(count, 18u);
  EXPECT_EQ(StoredBest(3), 1);
  EXPECT_EQ(StoredName(3), "None");
}

TEST_F(GameAccessTest, NewRecordChangesOnlyItsTwoLines) {
  WriteRecord(7, 23, "DEF");
  std::string expected = kStages;
  expected.replace(expected.find("clear_count=40"), 14, "clear_count=23");
  expected.replace(expected.find("name=ABC\r"), 8, "name=DEF");
  EXPECT_EQ(ReadBytes(UserFile()), expected);
  // "23" and eighteen blanks reads back as 23.
  EXPECT_EQ(StoredBest(7), 23);
  EXPECT_EQ(StoredName(7), "DEF");
}

TEST_F(GameAccessTest, NewRecordAddsMissingKeysAndSections) {
  WriteRecord(12, 30, "");
  WriteRecord(5, 9, "None");
  EXPECT_EQ(ReadBytes(UserFile()), kStages.substr(0, kStages.find("name=ABCDEFG")) +
                                       "name=\r\n"
                                       "clear_count=30\r\n"
                                       "[puzzle_no.5]\r\n"
                                       "clear_count=9\r\n"
                                       "name=None\r\n");
  EXPECT_EQ(StoredBest(12), 30);
  EXPECT_EQ(StoredName(12), "");  // the next record dialog proposes an empty name
  EXPECT_EQ(StoredBest(5), 9);
  EXPECT_EQ(StoredName(5), "None");
}

TEST_F(GameAccessTest, JapaneseNameIsStoredInCodePage932) {
  WriteRecord(7, 23, "霧紋太郎");
  EXPECT_NE(ReadBytes(UserFile()).find("\r\nname=\x96\xb6\x96\xe4\x91\xbe\x98\x59\r\n"), std::string::npos);
  DWORD count = 0;
  EXPECT_EQ(StoredName(7, &count), "霧紋太郎");
  EXPECT_EQ(count, 12u);  // UTF-8 bytes

  // A character that code page 932 lacks is stored as "?".
  WriteRecord(7, 22, "A한B");
  EXPECT_EQ(StoredName(7), "A?B");
}

TEST_F(GameAccessTest, NameCutToSizeNeverEndsInHalfACharacter) {
  // "A" and six double-byte characters: 13 bytes in the file, 19 in UTF-8, one more than size 19
  // leaves room for; the last character does not fit and is left out whole.
  WriteBytes(UserFile(), "[puzzle_no.1]\r\nname=A\x96\xb6\x96\xe4\x96\xb6\x96\xe4\x96\xb6\x96\xe4\r\n");
  DWORD count = 0;
  EXPECT_EQ(StoredName(1, &count), "A霧紋霧紋霧");
  EXPECT_EQ(count, 16u);
}

}  // namespace
