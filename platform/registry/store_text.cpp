/*
 * Reads store text into stored keys. StoreReader accepts bytes in pieces of any size, builds lines
 * up to kMaxLineBytes across calls, and at each newline hands the trimmed line to TakeLine, which
 * turns section lines into keys and value lines into values of the latest key. Finish must follow
 * the last Feed so that a final line without a newline is taken; ParseStore does both for a whole
 * text at once.
 */
#include "store_text.h"

#include <optional>

#include "win32/registry.h"

namespace registry {
namespace {

std::string_view Trim(std::string_view text) {
  // Trimming \r lets files with CRLF line ends read like LF ones.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A quoted text at the start of rest, with \\ and \" read as \ and "; any other backslash stays.
// On success rest is left after the closing quote.
std::optional<std::string> ReadQuoted(std::string_view& rest) {
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return text;
    }
    // "a\"b" reads as a"b, while "C:\dir" keeps its backslash.
    if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '\\' || rest[i + 1] == '"')) ++i;
    text += rest[i];
  }
  // Without a closing quote nothing is read.
  return std::nullopt;
}

std::optional<std::uint32_t> ReadHexNumber(std::string_view digits) {
  // At most eight hex digits always fit in 32 bits, so the number never overflows; a ninth digit
  // rejects the value.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  return number;
}

// "name"="text", "name"=dword:0000001f, "name"=- ; @ names the default value.
std::optional<StoredValue> ParseValueLine(std::string_view line) {
  StoredValue value;
  std::string_view rest = line;
  // The line is never empty here, because TakeLine drops empty lines first; @ leaves the name
  // empty, the default value's name.
  if (rest.front() == '@') {
    rest.remove_prefix(1);
  } else if (auto name = ReadQuoted(rest)) {
    value.name = std::move(*name);
  } else {
    return std::nullopt;
  }
  rest = Trim(rest);
  if (rest.empty() || rest.front() != '=') return std::nullopt;
  rest = Trim(rest.substr(1));
  constexpr std::string_view kDword = "dword:";
  if (rest == "-") {
    value.removed = true;
  } else if (!rest.empty() && rest.front() == '"') {
    auto text = ReadQuoted(rest);
    // Anything after the closing quote rejects the whole line.
    if (!text || !Trim(rest).empty()) return std::nullopt;
    value.type = REG_SZ;
    value.text = std::move(*text);
  } else if (FoldCase(rest.substr(0, kDword.size())) == kDword) {
    auto number = ReadHexNumber(rest.substr(kDword.size()));
    if (!number) return std::nullopt;
    value.type = REG_DWORD;
    value.number = *number;
  } else {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> names;
  while (!path.empty()) {
    const auto separator = path.find('\\');
    const std::string_view name = path.substr(0, separator);
    // Empty names are dropped, so "\a\\b\" gives {"a", "b"}.
    if (!name.empty()) names.emplace_back(name);
    path = separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
  }
  return names;
}

namespace {

// [ROOT\path] , [ROOT\path] read-only , [-ROOT\path] ; a section of another root gives nothing.
std::optional<StoredKey> ParseKeyLine(std::string_view line, std::string_view root_name) {
  // The last ']' closes the section, so anything after it is read as the attribute.
  const auto close = line.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  StoredKey key;
  const std::string_view attribute = Trim(line.substr(close + 1));
  if (attribute == "read-only")
    key.read_only = true;
  else if (!attribute.empty())
    return std::nullopt;
  std::string_view path = line.substr(1, close - 1);
  if (!path.empty() && path.front() == '-') {
    key.removed = true;
    path.remove_prefix(1);
  }
  std::vector<std::string> names = SplitKeyPath(path);
  // The first name must be this root's; "[HKEY_CURRENT_USER]" alone gives an empty path, the root
  // key itself.
  if (names.empty() || FoldCase(names.front()) != FoldCase(root_name)) return std::nullopt;
  key.path.assign(names.begin() + 1, names.end());
  return key;
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

StoreReader::StoreReader(std::string_view root_name) : root_name_(root_name) {}

void StoreReader::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    // Once a line passes the limit it is marked overlong and dropped whole at its end; what
    // arrives before the newline is not kept.
    if (line_.size() + piece.size() <= kMaxLineBytes)
      line_.append(piece);
    else
      overlong_ = true;
    if (end == std::string_view::npos) return;
    EndLine();
    bytes.remove_prefix(end + 1);
  }
}

std::vector<StoredKey> StoreReader::Finish() {
  // Takes the last line even when the text does not end with a newline.
  EndLine();
  return std::move(keys_);
}

void StoreReader::EndLine() {
  std::string_view line = line_;
  if (first_line_) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A byte order mark is skipped on the first line only.
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    first_line_ = false;
  }
  // An overlong line is one that cannot be read, whatever it starts with.
  if (!overlong_) TakeLine(Trim(line));
  line_.clear();
  overlong_ = false;
}

void StoreReader::TakeLine(std::string_view line) {
  // Lines starting with ';' or '#' are comments.
  if (line.empty() || line.front() == ';' || line.front() == '#') return;
  if (line.front() == '[') {
    auto key = ParseKeyLine(line, root_name_);
    // After a section that could not be read or that removes a key, value lines are ignored until
    // the next section; a removed key is still recorded, and in_key_ being true guarantees
    // keys_.back() exists.
    in_key_ = key && !key->removed;
    if (key) keys_.push_back(std::move(*key));
  } else if (in_key_) {
    if (auto value = ParseValueLine(line)) keys_.back().values.push_back(std::move(*value));
  }
}

std::vector<StoredKey> ParseStore(std::string_view text, std::string_view root_name) {
  StoreReader reader(root_name);
  reader.Feed(text);
  return reader.Finish();
}

}  // namespace registry
