#include "ini_text.h"

#include "code_page.h"

namespace profile {
namespace {

constexpr auto kNone = std::string_view::npos;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match byte for byte, except that single-byte ASCII letters match either case.
bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = Cp932CharLength(a, i);
    if (length != Cp932CharLength(b, i)) return false;
    if (length == 2 ? a.substr(i, 2) != b.substr(i, 2) : FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    i += length;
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

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // where the content ends, before CR LF or LF
  std::size_t next = 0;  // where the following line starts
  bool has_break = false;
};

Line LineAt(std::string_view text, std::size_t begin) {
  const std::size_t feed = text.find('\n', begin);
  Line line{begin, feed == kNone ? text.size() : feed, feed == kNone ? text.size() : feed + 1, feed != kNone};
  if (line.end > begin && text[line.end - 1] == '\r') --line.end;
  return line;
}

enum class Kind { kBlankOrComment, kSection, kKey, kOther };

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

struct Scan {
  bool section_found = false;
  Line section_last;  // the section's last line that is neither blank nor a comment
  bool key_found = false;
  Entry key;
  Line key_line;
};

Scan ScanFor(std::string_view text, std::string_view section, std::string_view key) {
  Scan scan;
  bool inside = false;
  for (std::size_t pos = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
       pos < text.size();) {
    const Line line = LineAt(text, pos);
    pos = line.next;
    const Entry entry = Classify(text, line);
    if (entry.kind == Kind::kSection) {
      if (inside) break;
      if (NamesEqual(entry.name, section)) {
        inside = scan.section_found = true;
        scan.section_last = line;
      }
    } else if (inside) {
      if (entry.kind == Kind::kKey && NamesEqual(entry.name, key)) {
        scan.key_found = true;
        scan.key = entry;
        scan.key_line = line;
        break;
      }
      if (entry.kind != Kind::kBlankOrComment) scan.section_last = line;
    }
  }
  return scan;
}

std::string_view LineBreakOf(std::string_view text) {
  const std::size_t feed = text.find('\n');
  return feed != kNone && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  const Scan scan = ScanFor(text, section, key);
  if (!scan.key_found) return std::nullopt;
  return text.substr(scan.key.value_begin, scan.key.value_end - scan.key.value_begin);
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

std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
  const std::string_view line_break = LineBreakOf(text);
  const Scan scan = ScanFor(text, section, key);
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
  if (!text.empty() && !text.ends_with('\n')) out.append(line_break);
  out.append("[").append(section).append("]").append(line_break);
  out.append(key).append("=").append(value).append(line_break);
  return out;
}

}  // namespace profile
