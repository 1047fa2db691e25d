// How the file's text is matched, parsed and changed, and that bad files never break a read.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "profile_fixture.h"
#include "win32/profile.h"

namespace {

using namespace std::string_literals;

using FileFormatTest = ProfileTest;

// What the case checks, shown when its expectation fails.
struct ReadCase {
  const char* rule;
  // The whole file's bytes, written in place of the user's file before the read.
  std::string file;
  const char* section;
  const char* key;
  // "<default>" in the cases where the key is not to be found, so that the read gives back its
  // default.
  const char* expected;
};

// Each case writes its own file and reads one key. Names are matched without letter case and
// without the blanks around them. Only the first section and the first key of a name count. Quotes
// are taken off only when one matching pair encloses the whole value.
TEST_F(FileFormatTest, MatchingAndParsingRules) {
  const ReadCase cases[] = {
      {"names ignore letter case", "[Puzzle_No.7]\nData_No.1=10101\n", "puzzle_no.7", "DATA_NO.1", "10101"},
      {"blanks around names and values", "  [ puzzle_no.7 ]  \n  data_no.1 \t=  10101 \t\n", "puzzle_no.7    ",
       "   data_no.1   ", "10101"},
      {"first duplicate section wins", "[s]\nk=1\n[S]\nk=2\nj=3\n", "s", "k", "1"},
      {"later duplicate sections are not searched", "[s]\nk=1\n[S]\nk=2\nj=3\n", "s", "j", "<default>"},
      {"first duplicate key wins", "[s]\nk=1\nK=2\n", "s", "k", "1"},
      {"comment lines", "[s]\n;k=1\n  ; k=2\nk=3\n", "s", "k", "3"},
      {"CR LF endings", "[s]\r\nk=1\r\n", "s", "k", "1"},
      {"CR endings", "[t]\rk=0\r[s]\rj=2\rk=1\r", "s", "k", "1"},
      {"mixed endings", "[t]\r\nk=0\n[s]\rk=1", "s", "k", "1"},
      {"a CR ends a value", "[s]\rk=1\rjunk\n", "s", "k", "1"},
      {"no final line break", "[s]\nk=1", "s", "k", "1"},
      {"keys before any section belong to none", "k=1\n[s]\nj=2\n", "s", "k", "<default>"},
      {"a section ends where the next begins", "[s]\n[t]\nk=1\n", "s", "k", "<default>"},
      {"a line without = is no key", "[s]\nk\nk=2\n", "s", "k", "2"},
      {"empty value", "[s]\nk=\n", "s", "k", ""},
      {"inner blanks and = stay in the value", "[s]\nk= a = b \n", "s", "k", "a = b"},
      {"double quotes around the value go", "[s]\nk=\"val2\"\n", "s", "k", "val2"},
      {"single quotes around the value go", "[s]\nk= 'v w' \n", "s", "k", "v w"},
      {"only one pair of quotes goes", "[s]\nk=\"\"v\"\"\n", "s", "k", "\"v\""},
      {"blanks inside quotes stay", "[s]\nk=\" v \"\n", "s", "k", " v "},
      {"quotes that do not match stay", "[s]\nk=\"v'\n", "s", "k", "\"v'"},
      {"a lone quote stays", "[s]\nk=\"\n", "s", "k", "\""},
      {"quotes inside the value stay", "[s]\nk=a \"b\"\n", "s", "k", "a \"b\""},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "1"},
      {"NUL bytes elsewhere", "[s]\0junk\n\0\0\nk=1\n"s, "s", "k", "1"},
      {"code page 932 value", "[s]\nk=\x96\xb6\x96\xe4\n", "s", "k", "霧紋"},
      {"invalid bytes read as ?",
       "[s]\nk=a\xA0"
       "b\xFF\n",
       "s", "k", "a?b?"},
      {"a trail byte like ] is no bracket", "[\x83\x5D]\nk=1\n", "ゾ", "k", "1"},
      {"a trail byte like a letter does not fold", "[\x83\x61]\nk=1\n", "ア", "k", "<default>"},
  };
  // Each case overwrites the file, so no case depends on what an earlier one left.
  for (const ReadCase& c : cases) {
    WriteBytes(UserFile(), c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.rule;
  }
}

// The key's text is read as a number from its start. Digits stop at the first other character, so
// "12abc" gives 12 and "abc" gives 0. Enclosing quotes go first, so "\"12\"" gives 12.
TEST_F(FileFormatTest, IntegerReads) {
  struct IntCase {
    // Without a value the file has no k line at all, and the read gives the default 77. An empty
    // value is different: the key is there and reads as 0.
    std::optional<std::string> value;  // nothing: the key is missing
    UINT expected;
  };
  // Out-of-range numbers stop at the nearest end. For example, 4294967296 stops at 4294967295, and
  // -2147483649 stops at the smallest signed 32-bit value, cast to UINT.
  const IntCase cases[] = {
      {"23                  ", 23},
      {"-5", static_cast<UINT>(-5)},
      {"+7", 7},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"\"12\"", 12},
      {std::nullopt, 77},
      // The whole unsigned 32-bit range comes back exactly, and so do the negative numbers down
      // to the smallest signed one; beyond either end the number stops there.
      {"2147483648", 2147483648u},
      {"3000000000", 3000000000u},
      {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},
      {"99999999999", 4294967295u},
      {"-2147483648", static_cast<UINT>(INT32_MIN)},
      {"-2147483649", static_cast<UINT>(INT32_MIN)},
      {"-99999999999", static_cast<UINT>(INT32_MIN)},
  };
  for (const IntCase& c : cases) {
    // A missing value leaves just the header "[s]\n". Otherwise the line is "k=" plus the value.
    WriteBytes(UserFile(), "[s]\n" + (c.value ? "k=" + *c.value + "\n" : ""));
    EXPECT_EQ(GetPrivateProfileIntA("s", "k", 77, "ringshift.ini"), c.expected) << c.value.value_or("(missing)");
  }
}

// The file stays "[s]\nk=value\n" throughout, and the last check proves that no call here changed
// it.
TEST_F(FileFormatTest, NullAndZeroSizeArgumentsAreSafe) {
  WriteBytes(UserFile(), "[s]\nk=value\n");
  char buffer[8] = "xxxxxxx";
  // With no buffer there is nowhere to copy to, so the result is 0 and nothing is written.
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "d", nullptr, 8, "ringshift.ini"), 0u);
  // A size of zero leaves the buffer untouched, even its first byte.
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "d", buffer, 0, "ringshift.ini"), 0u);
  EXPECT_EQ(buffer[0], 'x');
  // One byte only holds the closing NUL, so the value "value" comes back empty with result 0.
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "d", buffer, 1, "ringshift.ini"), 0u);
  EXPECT_EQ(buffer[0], '\0');
  // Four bytes hold three characters and a NUL: "value" is cut to "val", and the result counts the
  // three characters.
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "d", buffer, 4, "ringshift.ini"), 3u);
  EXPECT_STREQ(buffer, "val");
  // A null default for a missing key gives the empty string, not a failure.
  EXPECT_EQ(GetPrivateProfileStringA("s", "missing", nullptr, buffer, 8, "ringshift.ini"), 0u);
  EXPECT_STREQ(buffer, "");
  // With no file name, the default "d" comes back and the result is its length, 1.
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "d", buffer, 8, nullptr), 1u);
  EXPECT_STREQ(buffer, "d");
  // A null section, key or file name each makes the integer read give its default, 5.
  for (const auto& [section, key, file] : {std::tuple<LPCSTR, LPCSTR, LPCSTR>{nullptr, "k", "ringshift.ini"},
                                           {"s", nullptr, "ringshift.ini"},
                                           {"s", "k", nullptr}}) {
    EXPECT_EQ(GetPrivateProfileIntA(section, key, 5, file), 5u);
  }
  // A write without a section or without a file name fails with ERROR_INVALID_PARAMETER.
  for (const auto& [section, file] : {std::pair<LPCSTR, LPCSTR>{nullptr, "ringshift.ini"}, {"s", nullptr}}) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA(section, "k", "v", file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(ReadBytes(UserFile()), "[s]\nk=value\n");
}

// Only the default's trailing blanks and tabs go. Its leading blanks stay, so " d \t" gives " d",
// length 2.
TEST_F(FileFormatTest, DefaultComesBackWithoutItsTrailingBlanks) {
  WriteBytes(UserFile(), "[s]\nk=1\n");
  char buffer[260];
  EXPECT_EQ(GetPrivateProfileStringA("s", "missing", "default  ", buffer, sizeof buffer, "ringshift.ini"), 7u);
  EXPECT_STREQ(buffer, "default");
  EXPECT_EQ(GetPrivateProfileStringA("missing", "k", " d \t", buffer, sizeof buffer, "ringshift.ini"), 2u);
  EXPECT_STREQ(buffer, " d");
}

// A listing as the caller's buffer holds it: the names, each ended by a NUL, and a second NUL.
TEST_F(FileFormatTest, NullNamesListSectionsAndKeys) {
  // The file holds a key before any section, a comment, a line without "=", a key with no name, an
  // empty section name, a multi-byte name and a second [first]. None of these may appear twice or
  // out of place in the listings.
  WriteBytes(UserFile(),
             "k0=before any section\r\n"
             "[First]\r\nb=1\r\n; c=comment\r\nnot a key\r\nA = 2\r\nB=3\r\n=no name\r\n"
             "[]\r\n"
             "[\x96\xb6]\r\n"
             "[first]\r\nlater=4\r\n"
             "[Last]\r\n");
  // One listing call. A null section lists the section names; otherwise the keys of that section
  // are listed.
  struct ListCase {
    const char* what;
    const char* section;  // null: list the sections
    DWORD size;
    std::string expected;  // the buffer up to the result and the NULs after it
    DWORD result;
  };
  using namespace std::string_literals;
  // When the list is cut, the result is the size given minus two, as with 15→13, 9→7 and 2→0. A
  // list that fits returns its length without the final NUL. For example, at size 16: "First\0" is
  // 6 bytes, the next name and its NUL 4, and "Last\0" 5, for 15 in all.
  const ListCase cases[] = {
      {"sections, each once, in order", nullptr, 64, "First\0霧\0Last\0\0"s, 15},
      {"keys of the first section of the name", "FIRST", 64, "b\0A\0\0"s, 4},
      {"a section without keys", "Last", 64, "\0\0"s, 0},
      {"a missing section", "none", 64, "\0\0"s, 0},
      {"the list just fits", nullptr, 16, "First\0霧\0Last\0\0"s, 15},
      {"one byte short: the last name cut", nullptr, 15, "First\0霧\0Las\0\0"s, 13},
      {"a cut never splits a character", nullptr, 9, "First\0\0\0\0"s, 7},
      {"room for the two NULs only", nullptr, 2, "\0\0"s, 0},
      {"room for one NUL only", "first", 1, "\0"s, 0},
  };
  for (const ListCase& c : cases) {
    // Four '#' bytes past the size given show whether the call wrote beyond it.
    std::string buffer(c.size + 4, '#');
    EXPECT_EQ(GetPrivateProfileStringA(c.section, nullptr, "default", buffer.data(), c.size, "ringshift.ini"), c.result)
        << c.what;
    EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected) << c.what;
    EXPECT_EQ(buffer.substr(c.size), "####") << c.what;  // nothing beyond the size given
  }
  char buffer[16] = "untouched";
  // A size of zero leaves even a listing buffer as it was.
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "d", buffer, 0, "ringshift.ini"), 0u);
  EXPECT_STREQ(buffer, "untouched");
  // A file that does not exist lists nothing: two NULs and result 0.
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "d", buffer, sizeof buffer, "missing.ini"), 0u);
  EXPECT_EQ(std::string(buffer, 2), "\0\0"s);
}

// Unreadable content must neither fail the write nor be dropped: a write keeps every byte that was
// there and only adds the new section and key after it.
TEST_F(FileFormatTest, BadFilesNeverBreakAReadOrAWrite) {
  std::string garbage(1 << 16, '\0');
  // A fixed seed makes the same pseudo-random bytes on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (char& c : garbage) {
    state = state * 1103515245u + 12345u;
    // The high byte of the state is taken, since it varies most from step to step.
    c = static_cast<char>(state >> 24);
  }
  std::string big;
  while (big.size() < 20u << 20) big += "[big" + std::to_string(big.size()) + "]\r\nkey=value\r\n";
  const std::pair<const char*, std::string> files[] = {
      {"binary garbage", garbage},
      {"NUL bytes", std::string(4096, '\0')},
      {"a line of 100 KB", "[s]\nk=" + std::string(100 << 10, 'x')},
      {"a line of 100 KB of brackets", std::string(100 << 10, '[')},
      {"a file of 20 MB", big},
  };
  for (const auto& [what, bytes] : files) {
    WriteBytes(UserFile(), bytes);
    // No case's file holds a [target] section, so the read gives its default.
    EXPECT_EQ(Read("target", "k"), "<default>") << what;
    // A write keeps every byte that was there and reads back.
    ASSERT_TRUE(WritePrivateProfileStringA("target", "k", "found", "ringshift.ini")) << what;
    EXPECT_EQ(Read("target", "k"), "found") << what;
    const std::string after = ReadBytes(UserFile());
    // The old bytes must come back unchanged at the front, so the new section can only have been
    // added after them.
    EXPECT_EQ(after.substr(0, bytes.size()), bytes) << what;
  }
}

struct WriteCase {
  const char* rule;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// A changed key keeps its own spelling and the blanks before "=". Its value is replaced trimmed.
// New keys go after the section's last entry, and new sections go at the end. Line breaks follow
// the file's own style. Values are cut at the first CR or LF, and with no break to follow, a new
// line ends in LF.
TEST_F(FileFormatTest, WritesChangeOnlyTheirLine) {
  const WriteCase cases[] = {
      {"the value is replaced, its key's spelling and the rest kept", "; top\r\n[S]\r\nK = old  \r\nj=1\r\n", "s", "k",
       "new", "; top\r\n[S]\r\nK = new\r\nj=1\r\n"},
      {"a key goes after the section's last entry", "[s]\nk=1\n\n; t\n[t]\n", "s", "j", "2",
       "[s]\nk=1\nj=2\n\n; t\n[t]\n"},
      {"a section goes at the end, LF kept", "[s]\nk=1\n", "t", "j", "2", "[s]\nk=1\n[t]\nj=2\n"},
      {"CR LF kept", "[s]\r\nk=1\r\n", "t", "j", "2", "[s]\r\nk=1\r\n[t]\r\nj=2\r\n"},
      {"CR kept", "[s]\rk=1\r", "t", "j", "2", "[s]\rk=1\r[t]\rj=2\r"},
      {"a key in a file of CR lines", "[s]\rk=1\r[t]\r", "s", "j", "2", "[s]\rk=1\rj=2\r[t]\r"},
      {"a key after a last line without break", "[s]\nk=1", "s", "j", "2", "[s]\nk=1\nj=2\n"},
      {"a section after a last line without break", "[s]\nk=1", "t", "j", "2", "[s]\nk=1\n[t]\nj=2\n"},
      {"a header ended by CR, empty names", "\r\n[\r", "", "", "v", "\r\n[\r=v\r\n"},
      {"a byte-order mark kept", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "2", "\xEF\xBB\xBF[s]\nk=2\n"},
      {"blanks around the value trimmed", "[s]\n", "s", "k", "  v w  ", "[s]\nk=v w\n"},
      {"a value is cut at a line break", "[s]\n", "s", "k", "a\r\n[x]\nb=c", "[s]\nk=a\n"},
      {"a value is cut at a CR", "[s]\n", "s", "k", "a\rb=c", "[s]\nk=a\n"},
      {"a trail byte like ] in a section name", "", "ゾ", "k", "1", "[\x83\x5D]\nk=1\n"},
      {"an empty file", "", "s", "k", "v", "[s]\nk=v\n"},
  };
  for (const WriteCase& c : cases) {
    WriteBytes(UserFile(), c.before);
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, "ringshift.ini")) << c.rule;
    EXPECT_EQ(ReadBytes(UserFile()), c.after) << c.rule;
    // The reader finds what the writer wrote, so the same write again changes nothing.
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, "ringshift.ini")) << c.rule;
    EXPECT_EQ(ReadBytes(UserFile()), c.after) << c.rule;
  }
}

// A null value removes every line of that key in the first section of the name. A null key removes
// every section of the name, each down to its last entry, so comments and blank lines after it
// stay.
TEST_F(FileFormatTest, NullValueDeletesTheKeyAndNullKeyTheSection) {
  const WriteCase cases[] = {
      {"a key's line goes, its neighbours stay", "[s]\r\na=1\r\nK = 2\r\nc=3\r\n[t]\r\nk=4\r\n", "s", "k", nullptr,
       "[s]\r\na=1\r\nc=3\r\n[t]\r\nk=4\r\n"},
      {"every line of the key goes", "[s]\nk=1\nj=2\nk=3\n", "s", "k", nullptr, "[s]\nj=2\n"},
      {"a key in a later section of the name stays", "[s]\nj=1\n[S]\nk=2\n", "s", "k", nullptr, "[s]\nj=1\n[S]\nk=2\n"},
      {"a last line without break", "[s]\nj=1\nk=2", "s", "k", nullptr, "[s]\nj=1\n"},
      {"a key of a CR file", "[s]\rk=1\rj=2\r", "s", "k", nullptr, "[s]\rj=2\r"},
      {"a missing key changes nothing", "[s]\nj=1\n", "s", "k", nullptr, "[s]\nj=1\n"},
      {"a section goes, to its last entry", "; top\n[s]\na=1\n; inside\nb=2\n\n; about t\n[t]\nk=3\n", "S", nullptr,
       nullptr, "; top\n\n; about t\n[t]\nk=3\n"},
      {"every section of the name goes", "[s]\na=1\n[t]\nk=2\n[ S ]\nb=3\n", "s", nullptr, nullptr, "[t]\nk=2\n"},
      {"the last section", "[t]\r\nk=2\r\n[s]\r\na=1", "s", nullptr, nullptr, "[t]\r\nk=2\r\n"},
      {"a missing section changes nothing", "[t]\nk=2\n", "s", nullptr, nullptr, "[t]\nk=2\n"},
      {"a byte-order mark stays", "\xEF\xBB\xBF[s]\na=1\n", "s", nullptr, nullptr, "\xEF\xBB\xBF"},
  };
  for (const WriteCase& c : cases) {
    WriteBytes(UserFile(), c.before);
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, "ringshift.ini")) << c.rule;
    EXPECT_EQ(ReadBytes(UserFile()), c.after) << c.rule;
    // Once deleted, the key reads as missing. For a whole section, the key "a" is checked, which
    // every case with that section has.
    EXPECT_EQ(Read(c.section, c.key != nullptr ? c.key : "a"), "<default>") << c.rule;
  }
  // Deleting what is not there writes nothing, not even a new file.
  std::filesystem::remove(UserFile());
  // Deleting a section or key from a file that is not there succeeds and creates no file.
  EXPECT_TRUE(WritePrivateProfileStringA("s", nullptr, nullptr, "ringshift.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("s", "k", nullptr, "ringshift.ini"));
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
}

// Each pair would change the file's structure: a "]" or line break in a section name, or a key
// holding "=" or a line break or starting with "[" or ";" after blanks. Each such write fails with
// ERROR_INVALID_PARAMETER.
TEST_F(FileFormatTest, NamesThatWouldCorruptTheFileAreRefused) {
  const std::pair<const char*, const char*> names[] = {
      {"a]b", "k"}, {"a\nb", "k"}, {"a\rb", "k"}, {"s", "a=b"}, {"s", "a\nb"}, {"s", "[a"}, {"s", " ;a"},
  };
  WriteBytes(UserFile(), "[s]\nk=1\n");
  for (const auto& [section, key] : names) {
    EXPECT_FALSE(WritePrivateProfileStringA(section, key, "v", "ringshift.ini")) << section << " " << key;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << section << " " << key;
  }
  // One bad key among several writes none of them.
  const profile::KeyValue pairs[] = {{"k", "2"}, {"a=b", "3"}};
  // WriteKeys checks all its pairs first: the bad "a=b" stops the good "k" too, and the file is
  // left byte for byte as before.
  EXPECT_FALSE(profile::WriteKeys("s", pairs, "ringshift.ini"));
  EXPECT_EQ(ReadBytes(UserFile()), "[s]\nk=1\n");
}

}  // namespace
