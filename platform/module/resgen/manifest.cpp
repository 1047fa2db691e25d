/*
 * Parses the resource manifest line by line. Each line loses its comment and outer white space,
 * then splits into three numeric fields and a file name. Its numbers are checked through
 * ParseWord, and its file is resolved against the manifest's folder. A set of (type, id, language)
 * rejects repeats, and every error is rethrown with the manifest's name and line number.
 */
#include "manifest.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace resgen {
namespace {

std::string StripComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A '#' joined to other text, as in "a#b.bin", stays part of the line.
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::uint16_t ParseWord(const std::string& digits, int base, const std::string& original) {
  // Five digits are enough for 65535 in decimal and for FFFF in hexadecimal, so longer input fails
  // without calling stoul.
  if (digits.empty() || digits.size() > 5) throw std::runtime_error("bad number \"" + original + "\"");
  std::size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(digits, &used, base);
  } catch (const std::exception&) {
    throw std::runtime_error("bad number \"" + original + "\"");
  }
  // stoul accepts a sign and stops at the first bad character, so both are checked here; e.g.
  // "12a" leaves used at 2 and fails.
  if (used != digits.size() || value > 0xFFFF || digits[0] == '-' || digits[0] == '+')
    throw std::runtime_error("bad number \"" + original + "\" (0 to 65535 expected)");
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::uint16_t ParseDecimalWord(const std::string& text) { return ParseWord(text, 10, text); }

std::uint16_t ParseHexWord(const std::string& text) {
  // At least one digit must follow the prefix: "0x" alone fails here, while "0x0411" passes "0411"
  // on to ParseWord.
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    throw std::runtime_error("bad language \"" + text + "\" (hexadecimal with 0x expected, e.g. 0x0411)");
  return ParseWord(text.substr(2), 16, text);
}

std::vector<ResourceEntry> ReadManifest(const std::filesystem::path& manifest) {
  std::ifstream in(manifest, std::ios::binary);
  if (!in) throw std::runtime_error(manifest.string() + ": cannot read the manifest");
  const auto folder = manifest.parent_path();
  std::vector<ResourceEntry> entries;
  std::set<std::tuple<int, int, int>> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = manifest.string() + ":" + std::to_string(number) + ": ";
    const std::string text = Trim(StripComment(line));
    if (text.empty()) continue;
    std::istringstream fields(text);
    std::string type, id, language;
    fields >> type >> id >> language;
    std::string file;
    // The rest of the line is the file name, so names with inner spaces survive. With fewer than
    // four fields it is empty and the line is rejected.
    std::getline(fields, file);
    file = Trim(file);
    if (file.empty()) throw std::runtime_error(where + "expected \"<type> <id> <language> <file>\"");
    ResourceEntry entry;
    try {
      entry.type = ParseDecimalWord(type);
      entry.id = ParseDecimalWord(id);
      entry.language = ParseHexWord(language);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(where + error.what());
    }
    const std::filesystem::path path(file);
    entry.file = path.is_absolute() ? path : folder / path;
    // Keyed on parsed values, so "0x0411" and "0x411" count as the same language.
    if (!seen.insert({entry.type, entry.id, entry.language}).second)
      throw std::runtime_error(std::string(where)
                                   .append("resource ")
                                   .append(type)
                                   .append(" ")
                                   .append(id)
                                   .append(" ")
                                   .append(language)
                                   .append(" listed twice"));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace resgen
