// The private-profile text format over the raw bytes of a code page 932 file: finding a key's value,
// listing names, and setting or deleting entries while every other byte of the file stays as it was.
//
// A line whose first non-blank character is "[" opens a section named by the text up to "]"; a
// line with "=" inside a section gives the key before it the value after it; a line whose first
// non-blank character is ";" is a comment. Names and values count without the blanks at their ends,
// and names match without regard to the case of ASCII letters. The first of duplicate sections
// and the first of duplicate keys in it win. Lines end with CR LF, LF or CR alone; a UTF-8
// byte-order mark at the start of the file is passed over. The scan knows double-byte characters,
// so a trail byte that looks like "]" or like a letter is never taken for one. Reading, listing and
// every change walk the lines by the same rules, so they agree on every line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace profile {

// Passed over at the start of a file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text without the blanks (spaces and tabs) at its ends.
std::string_view TrimBlanks(std::string_view text);

// What a line is: a section header, a key, a blank line or a comment, or anything else (a line
// without "=" in it, which reads ignore).
enum class LineKind { kBlankOrComment, kSection, kKey, kOther };

struct TextLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;     // of the section or the key, without its surrounding blanks
  std::string_view content;  // the whole line, without its line break
};

// The lines of the text in order, as reads and changes walk them.
std::vector<TextLine> Lines(std::string_view text);

// Where the sections of a text begin, found in one walk over it: the first section of every name,
// which is the one that reads search, and the names in the order of the file. Every read and
// change finds its section through one.
class SectionTable {
 public:
  explicit SectionTable(std::string_view text);

  // The offset of the header line of the first section called section; nothing when there is none.
  std::optional<std::size_t> HeaderOf(std::string_view section) const;
  // The names of the sections, in the order of the file, each once (as first spelt); an empty name
  // is left out, since it cannot stand in a list of names ended by NULs.
  const std::vector<std::string_view>& Names() const { return names_; }

 private:
  std::unordered_map<std::string, std::size_t> headers_;  // by folded name
  std::vector<std::string_view> names_;
};

// FindValue and KeyNames below, with the text's sections already found.
std::optional<std::string_view> FindValue(std::string_view text, const SectionTable& sections, std::string_view section,
                                          std::string_view key);
std::vector<std::string_view> KeyNames(std::string_view text, const SectionTable& sections, std::string_view section);

// The value of key in section, without its surrounding blanks; nothing when either is missing.
// Section and key are code page 932 text without surrounding blanks.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key);

// The names of the sections, as SectionTable::Names lists them.
std::vector<std::string_view> SectionNames(std::string_view text);

// The names of the keys that FindValue finds in section, in the order of the file, each once;
// an empty name is left out.
std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section);

// Whether a name, already without its surrounding blanks, reads back as itself once written:
// a section name holds no "]" and no line break, a key no "=" and no line break and starts
// neither with "[" nor with ";".
bool IsWritableSectionName(std::string_view section);
bool IsWritableKeyName(std::string_view key);

// What a value becomes when written: cut at its first line break, without surrounding blanks.
std::string_view WritableValue(std::string_view value);

// The text with key in section set to value: the key's line is changed, or the key is added after
// the last line of the section, or the section is added at the end of the text. The names must be
// writable and the value as WritableValue leaves it. New lines end as the text's first line does.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// The text without the lines of key in the section that FindValue searches, so that the key reads
// as missing afterwards.
std::string DeleteKey(std::string_view text, std::string_view section, std::string_view key);

// The text without every section called section: each from its header to its last line that is
// neither blank nor a comment (the blank lines and comments after that stay, as they lead to what
// follows).
std::string DeleteSection(std::string_view text, std::string_view section);

}  // namespace profile
