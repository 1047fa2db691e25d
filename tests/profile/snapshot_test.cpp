// A file read once answers every read as the read calls answer it on the same bytes.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ordinary_user.h"
#include "profile_fixture.h"
#include "win32/profile.h"

namespace {

using namespace std::string_literals;

using SnapshotTest = ProfileTest;

const DWORD kSizes[] = {0, 1, 2, 3, 6, 14, 19, 4096};

// What a string read or a listing puts in a buffer of size bytes, and its result.
template <typename Read>
std::string BufferAfter(Read read, DWORD size) {
  std::string buffer(size + 2, '#');
  const DWORD result = read(buffer.data(), size);
  return std::to_string(result) + ":" + buffer;
}

// Every read the calls can make of the file, with every buffer size, from the snapshot and from the
// calls; the names read are those both list, and some that neither holds.
void ExpectSameAnswers(const std::string& what, const char* file) {
  const profile::Snapshot snapshot(file);
  std::vector<const char*> sections = {nullptr, "missing", "", "s", "S ", "霧"};
  std::vector<const char*> keys = {nullptr, "missing", "", "k", " K", "霧"};
  for (const DWORD size : kSizes) {
    for (const char* section : sections) {
      for (const char* key : keys) {
        const std::string where =
            what + " [" + (section ? section : "null") + "] " + (key ? key : "null") + " size " + std::to_string(size);
        EXPECT_EQ(BufferAfter([&](char* b, DWORD n) { return snapshot.GetString(section, key, "d ", b, n); }, size),
                  BufferAfter(
                      [&](char* b, DWORD n) { return GetPrivateProfileStringA(section, key, "d ", b, n, file); }, size))
            << where;
        EXPECT_EQ(snapshot.GetInt(section, key, -7), GetPrivateProfileIntA(section, key, -7, file)) << where;
      }
    }
  }
}

TEST_F(SnapshotTest, AnswersEveryReadAsTheCallsDo) {
  const std::pair<const char*, std::string> files[] = {
      {"quotes", "[s]\r\nk=\"v\"\r\nK='w'\r\n霧=\"\"q\"\"\r\n"},
      {"blanks", "  [ s ]  \r\n  k \t=  a b \t\r\n=no name\r\n[]\r\nk=in the nameless section\r\n"},
      {"double-byte names and values",
       "[\x96\xb6]\r\nk=\x96\xb6\x96\xe4\x96\xb6\x96\xe4\x96\xb6\x96\xe4\x96\xb6\x96\xe4\r\n\x96\xb6=\xb1\xb2\xb3\r\n"},
      {"CR, LF and CR LF", "[t]\rk=0\n[s]\r\nk=12\rK=13\nj=x\r"},
      {"duplicate sections and keys", "[s]\nk=1\nk=2\n[S]\nk=3\nj=4\n[s]\nextra=5\n"},
      {"a byte-order mark and no final break", "\xEF\xBB\xBF[s]\nk=-2147483649"},
      {"invalid bytes", "[s]\nk=a\xA0\xFF\x81\n[\x81]\nk=1\n"},
      {"long values", "[s]\nk=" + std::string(5000, '7') + "\n霧=" + std::string(300, 'x') + "\n"},
      {"many sections",
       [] {
         std::string text;
         for (int i = 0; i < 300; ++i) text += "[s" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
         return text + "[s]\r\nk=last\r\n";
       }()},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : files) {
    WriteBytes(UserFile(), bytes);
    ExpectSameAnswers(what, "ringshift.ini");
  }
  WriteBytes(program_ / "shipped.ini", "[s]\nk=shipped\n");
  ExpectSameAnswers("the shipped copy", "shipped.ini");
  ExpectSameAnswers("a missing file", (root_ / "missing.ini").c_str());
  ExpectSameAnswers("a folder", root_.c_str());
  ExpectSameAnswers("no name", nullptr);
}

TEST_F(SnapshotTest, SaysWhyNothingCouldBeRead) {
  if (RanAsOrdinaryUser()) return;
  WriteBytes(UserFile(), "[s]\nk=1\n");
  WriteBytes(root_ / "locked.ini", "[s]\nk=1\n");
  chmod((root_ / "locked.ini").c_str(), 0);
  WriteBytes(program_ / "shipped.ini", "[s]\nk=shipped\n");
  const std::pair<std::string, DWORD> cases[] = {
      {"ringshift.ini", ERROR_SUCCESS},
      {"shipped.ini", ERROR_SUCCESS},  // the user has no file yet: the shipped copy
      {(root_ / "missing.ini").string(), ERROR_FILE_NOT_FOUND},
      {(root_ / "missing" / "x.ini").string(), ERROR_FILE_NOT_FOUND},
      {root_.string(), ERROR_INVALID_PARAMETER},
      {(root_ / "locked.ini").string(), ERROR_ACCESS_DENIED},
      {"", ERROR_INVALID_PARAMETER},
  };
  for (const auto& [name, error] : cases) EXPECT_EQ(profile::Snapshot(name.c_str()).ReadError(), error) << name;
}

TEST_F(SnapshotTest, ListsEveryLineAsReadsWalkThem) {
  WriteBytes(UserFile(), "\xEF\xBB\xBF; note\r\n[ \x96\xb6 ]\r\n k = v \rjunk\n\n[s]");
  using Kind = profile::ProfileLine::Kind;
  const std::vector<profile::ProfileLine> lines = profile::Snapshot("ringshift.ini").Lines();
  ASSERT_EQ(lines.size(), 6u);
  const std::tuple<Kind, std::string, std::string> expected[] = {
      {Kind::kBlankOrComment, "", "; note"}, {Kind::kSection, "霧", "[ 霧 ]"},
      {Kind::kKey, "k", " k = v "},          {Kind::kOther, "", "junk"},
      {Kind::kBlankOrComment, "", ""},       {Kind::kSection, "s", "[s]"},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].kind, std::get<0>(expected[i])) << i;
    EXPECT_EQ(lines[i].name, std::get<1>(expected[i])) << i;
    EXPECT_EQ(lines[i].text, std::get<2>(expected[i])) << i;
  }
}

// A line's bytes are those stored, which its text need not spell again: a writer that keeps them
// writes the file back as it was.
TEST_F(SnapshotTest, LinesKeepTheirBytesAsStored) {
  const std::pair<std::string, bool> cases[] = {
      {"k=\x96\xb6\xb1", true},
      {"k=a\xA0", false},     // no character of the code page
      {"k=\xED\x40", false},  // a character the code page spells twice
  };
  for (const auto& [line, spelt] : cases) {
    WriteBytes(UserFile(), "[s]\r\n" + line + "\r\n");
    const std::vector<profile::ProfileLine> lines = profile::Snapshot("ringshift.ini").Lines();
    ASSERT_EQ(lines.size(), 2u) << line;
    EXPECT_EQ(lines[1].bytes, line);
    EXPECT_EQ(profile::EncodeText(lines[1].text) == line, spelt) << line;
  }
}

// Two reads of the same bytes are the same, and a changed line end is a change; nothing read is no bytes, as a
// write sees a missing file.
TEST_F(SnapshotTest, TellsWhetherTwoReadTheSameBytes) {
  WriteBytes(UserFile(), "[s]\r\nk=1\r\n");
  const profile::Snapshot first("ringshift.ini");
  EXPECT_TRUE(first.SameBytes(profile::Snapshot("ringshift.ini")));
  WriteBytes(UserFile(), "[s]\nk=1\n");
  EXPECT_FALSE(first.SameBytes(profile::Snapshot("ringshift.ini")));
  const profile::Snapshot missing((root_ / "missing.ini").c_str());
  EXPECT_FALSE(first.SameBytes(missing));
  WriteBytes(root_ / "empty.ini", "");
  EXPECT_TRUE(missing.SameBytes(profile::Snapshot((root_ / "empty.ini").c_str())));
}

}  // namespace
