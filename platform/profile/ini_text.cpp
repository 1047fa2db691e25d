#include "ini_text.h"

#include <unordered_set>
#include <utility>

#include "code_page.h"

namespace profile {
namespace {

constexpr auto kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Byte i of a name's folded form: its single-byte ASCII letters in lower case, while a trail byte
// that looks like a letter stays as it is. The bytes are asked for in order; next_character is where
// the name's next character starts, and moves past each character start.
char FoldedByte(std::string_view name, std::size_t i, std::size_t& next_character) {
  if (i != next_character) return name[i];
  next_character += Cp932CharLength(name, i);
  return FoldAscii(name[i]);
}

std::string FoldName(std::string_view name) {
  std::string folded(name.size(), '\0');
  std::size_t next_character = 0;
  for (std::size_t i = 0; i < name.size(); ++i) folded[i] = FoldedByte(name, i, next_character);
  return folded;
}

// Two names match when their folded forms are equal; compared byte by byte, as every line's name
// is, without making either form.
bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t next_in_a = 0;
  std::size_t next_in_b = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedByte(a, i, next_in_a) != FoldedByte(b, i, next_in_b)) return false;
  }
  return true;
}

// The offset of the first character c in text, never a trail byte that looks like it.
std::size_t FindCharacter(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); i += Cp932CharLength(text, i)) {
    if (text[i] == c) return i;
  }
  return kNone;
}

bool EndsInLoneLeadByte(std::string_view text) {
  std::size_t last = kNone;
  for (std::size_t i = 0; i < text.size(); i += Cp932CharLength(text, i)) last = i;
  return last != kNone && Cp932CharLength(text, last) == 1 && IsCp932LeadByte(text[last]);
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // where the content ends, before its line break
  std::size_t next = 0;  // where the following line starts
  bool has_break = false;
};

// CR and LF are never trail bytes, so a plain search finds the line break.
Line LineAt(std::string_view text, std::size_t begin) {
  const std::size_t brk = text.find_first_of("\r\n", begin);
  if (brk == kNone) return {begin, text.size(), text.size(), false};
  const bool cr_lf = text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n';
  return {begin, brk, brk + (cr_lf ? 2 : 1), true};
}

// The line break the text's first line ends with; LF when there is none.
std::string_view LineBreakOf(std::string_view text) {
  const Line first = LineAt(text, 0);
  if (!first.has_break) return "\n";
  return text.substr(first.end, first.next - first.end);
}

using Kind = LineKind;

struct Entry {
  Kind kind = Kind::kOther;
  std::string_view name;
  std::size_t value_begin = 0;  // offsets in the whole text
  std::size_t value_end = 0;
};

Entry Classify(std::string_view text, const Line& line) {
  const std::string_view content = text.substr(line.begin, line.end - line.begin);
  const std::string_view stripped = TrimBlanks(content);
  if (stripped.empty() || stripped.front() == ';') return {Kind::kBlankOrComment, {}};
  if (stripped.front() == '[') {
    const std::string_view inner = stripped.substr(1);
    return {Kind::kSection, TrimBlanks(inner.substr(0, FindCharacter(inner, ']')))};
  }
  // "=" is never a trail byte, so a plain search finds the character.
  const std::size_t equals = content.find('=');
  if (equals == kNone) return {Kind::kOther, {}};
  const std::string_view after = content.substr(equals + 1);
  const std::string_view value = TrimBlanks(after);
  const std::size_t value_begin = line.begin + equals + 1 + (value.data() - after.data());
  return {Kind::kKey, TrimBlanks(content.substr(0, equals)), value_begin, value_begin + value.size()};
}

// Calls visit(line, entry) for every line of the text from the one that starts at begin until it
// returns false.
template <typename Visit>
void ForEachLineFrom(std::string_view text, std::size_t begin, Visit visit) {
  for (std::size_t pos = begin; pos < text.size();) {
    const Line line = LineAt(text, pos);
    pos = line.next;
    if (!visit(line, Classify(text, line))) return;
  }
}

// Calls visit(line, entry) for every line of the text, after a byte-order mark, until it returns
// false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  ForEachLineFrom(text, text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0, visit);
}

// Calls visit(line, entry) for the header of the first section called section and then for every
// line of that section, until it returns false. Returns whether the section was found.
template <typename Visit>
bool ForEachLineOfSection(std::string_view text, const SectionTable& sections, std::string_view section, Visit visit) {
  const std::optional<std::size_t> header = sections.HeaderOf(section);
  if (!header) return false;
  bool past_header = false;
  ForEachLineFrom(text, *header, [&](const Line& line, const Entry& entry) {
    if (entry.kind == Kind::kSection && std::exchange(past_header, true)) return false;
    return visit(line, entry);
  });
  return true;
}

struct Scan {
  bool section_found = false;
  Line section_last;  // the section's last line that is neither blank nor a comment
  bool key_found = false;
  Entry key;
  Line key_line;
};

Scan ScanFor(std::string_view text, const SectionTable& sections, std::string_view section, std::string_view key) {
  Scan scan;
  scan.section_found = ForEachLineOfSection(text, sections, section, [&](const Line& line, const Entry& entry) {
    if (entry.kind == Kind::kKey && NamesEqual(entry.name, key)) {
      scan.key_found = true;
      scan.key = entry;
      scan.key_line = line;
      return false;
    }
    if (entry.kind != Kind::kBlankOrComment) scan.section_last = line;
    return true;
  });
  return scan;
}

// Collects names once each, as first spelt, leaving out the empty name.
class NameList {
 public:
  void Add(std::string_view name) {
    if (!name.empty() && seen_.insert(FoldName(name)).second) names_.push_back(name);
  }
  std::vector<std::string_view> Take() { return std::move(names_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string_view> names_;
};

// The text with the given byte ranges, in order and apart, left out.
class Cutter {
 public:
  explicit Cutter(std::string_view text) : text_(text) {}
  void Cut(std::size_t begin, std::size_t end) {
    out_.append(text_.substr(kept_, begin - kept_));
    kept_ = end;
  }
  std::string Finish() {
    out_.append(text_.substr(kept_));
    return std::move(out_);
  }

 private:
  std::string_view text_;
  std::string out_;
  std::size_t kept_ = 0;
};

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<TextLine> Lines(std::string_view text) {
  std::vector<TextLine> lines;
  ForEachLine(text, [&](const Line& line, const Entry& entry) {
    lines.push_back({entry.kind, entry.name, text.substr(line.begin, line.end - line.begin)});
    return true;
  });
  return lines;
}

SectionTable::SectionTable(std::string_view text) {
  NameList names;
  ForEachLine(text, [&](const Line& line, const Entry& entry) {
    if (entry.kind == Kind::kSection) {
      headers_.try_emplace(FoldName(entry.name), line.begin);
      names.Add(entry.name);
    }
    return true;
  });
  names_ = names.Take();
}

std::optional<std::size_t> SectionTable::HeaderOf(std::string_view section) const {
  const auto found = headers_.find(FoldName(section));
  if (found == headers_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string_view> FindValue(std::string_view text, const SectionTable& sections, std::string_view section,
                                          std::string_view key) {
  const Scan scan = ScanFor(text, sections, section, key);
  if (!scan.key_found) return std::nullopt;
  return text.substr(scan.key.value_begin, scan.key.value_end - scan.key.value_begin);
}

std::vector<std::string_view> KeyNames(std::string_view text, const SectionTable& sections, std::string_view section) {
  NameList names;
  ForEachLineOfSection(text, sections, section, [&](const Line&, const Entry& entry) {
    if (entry.kind == Kind::kKey) names.Add(entry.name);
    return true;
  });
  return names.Take();
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  return FindValue(text, SectionTable(text), section, key);
}

std::vector<std::string_view> SectionNames(std::string_view text) { return SectionTable(text).Names(); }

std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section) {
  return KeyNames(text, SectionTable(text), section);
}

bool IsWritableSectionName(std::string_view section) {
  return section.find_first_of("\r\n") == kNone && FindCharacter(section, ']') == kNone &&
         !EndsInLoneLeadByte(section);  // a lone lead byte would take the closing "]" as its trail
}

bool IsWritableKeyName(std::string_view key) {
  return key.find_first_of("\r\n=") == kNone && !key.starts_with('[') && !key.starts_with(';');
}

std::string_view WritableValue(std::string_view value) {
  return TrimBlanks(value.substr(0, value.find_first_of("\r\n")));
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view line_break = LineBreakOf(text);
  const Scan scan = ScanFor(text, SectionTable(text), section, key);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (scan.key_found) {
    out.append(text.substr(0, scan.key.value_begin)).append(value).append(text.substr(scan.key_line.end));
    return out;
  }
  if (scan.section_found) {
    const Line& last = scan.section_last;
    out.append(text.substr(0, last.next));
    if (!last.has_break) out.append(line_break);
    out.append(key).append("=").append(value).append(line_break).append(text.substr(last.next));
    return out;
  }
  out.append(text);
  if (!text.empty() && !IsLineBreak(text.back())) out.append(line_break);
  out.append("[").append(section).append("]").append(line_break);
  out.append(key).append("=").append(value).append(line_break);
  return out;
}

std::string DeleteKey(std::string_view text, std::string_view section, std::string_view key) {
  Cutter cutter(text);
  ForEachLineOfSection(text, SectionTable(text), section, [&](const Line& line, const Entry& entry) {
    if (entry.kind == Kind::kKey && NamesEqual(entry.name, key)) cutter.Cut(line.begin, line.next);
    return true;
  });
  return cutter.Finish();
}

std::string DeleteSection(std::string_view text, std::string_view section) {
  Cutter cutter(text);
  std::optional<Line> header;
  std::size_t cut_end = 0;
  const auto cut_section = [&] {
    if (header) cutter.Cut(header->begin, cut_end);
    header.reset();
  };
  ForEachLine(text, [&](const Line& line, const Entry& entry) {
    if (entry.kind == Kind::kSection) {
      cut_section();
      if (NamesEqual(entry.name, section)) {
        header = line;
        cut_end = line.next;
      }
    } else if (header && entry.kind != Kind::kBlankOrComment) {
      cut_end = line.next;
    }
    return true;
  });
  cut_section();
  return cutter.Finish();
}

}  // namespace profile
