/*
 * Reads an INI-style version description into a VersionDescription, one trimmed line at a time.
 * ReadVersionDescription passes each line to a DescriptionReader, which tracks the current section
 * and routes each name = value pair to that section's handler. The handlers parse numbers,
 * versions and translation keys, and every parse failure throws std::runtime_error. The outer loop
 * adds the file name and line number to the message. Finish must be called last: it fills default
 * translations from the string-table keys and moves the result out.
 */
#include "version_description.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "manifest.h"

namespace resgen {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Runs after Trim, so a quoted value keeps the blanks inside its quotes; a value with a quote at
// only one end is returned as it is.
std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

std::uint32_t ParseDword(const std::string& text) {
  // "0x" alone has only two characters, so it is treated as decimal text: stoull stops after the
  // "0", used is 1 of 2, and the check below throws.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  std::size_t used = 0;
  unsigned long long value = 0;
  try {
    value = std::stoull(digits, &used, hex ? 16 : 10);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoull skips leading blanks and accepts a sign, so "-1" would wrap to a huge value; requiring
  // a hex digit first rejects both. Values above 32 bits are refused rather than truncated.
  if (digits.empty() || used != digits.size() || value > 0xFFFFFFFFull ||
      !std::isxdigit(static_cast<unsigned char>(digits[0])))
    throw std::runtime_error("bad number \"" + text + "\"");
  return static_cast<std::uint32_t>(value);
}

// "1.0.0.1" or "1, 0, 0, 1" into the most and least significant double words.
std::pair<std::uint32_t, std::uint32_t> ParseVersion(const std::string& text) {
  std::string normalised = text;
  for (char& c : normalised)
    if (c == ',' || c == '.') c = ' ';
  std::istringstream parts(normalised);
  std::uint32_t words[4];
  for (auto& word : words) {
    std::string part;
    if (!(parts >> part)) throw std::runtime_error("version \"" + text + "\" needs four numbers");
    word = ParseDecimalWord(part);
  }
  std::string extra;
  if (parts >> extra) throw std::runtime_error("version \"" + text + "\" has more than four numbers");
  return {words[0] << 16 | words[1], words[2] << 16 | words[3]};
}

std::uint32_t ParseFileType(const std::string& text) {
  if (text == "APP") return 1;
  if (text == "DLL") return 2;
  return ParseDword(text);
}

std::uint32_t TranslationOfKey(const std::string& key) {
  if (key.size() != 8) throw std::runtime_error("string table key \"" + key + "\" is not eight hexadecimal digits");
  // For "041104b0" this gives language 0x0411 and code page 0x04b0, packed as 0x04B00411 with the
  // language in the low word.
  const std::uint16_t language = ParseHexWord("0x" + key.substr(0, 4));
  const std::uint16_t codePage = ParseHexWord("0x" + key.substr(4, 4));
  return language | static_cast<std::uint32_t>(codePage) << 16;
}

class DescriptionReader {
 public:
  void Line(const std::string& raw) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') return;
    if (line.front() == '[') return OpenSection(line);
    // The split is at the first '=', so a value may itself contain '='.
    const auto equals = line.find('=');
    if (equals == std::string::npos) throw std::runtime_error("expected \"name = value\" or a [section]");
    const std::string name = Trim(line.substr(0, equals));
    const std::string value = Unquote(Trim(line.substr(equals + 1)));
    if (name.empty()) throw std::runtime_error("empty name");
    switch (section_) {
      case Section::None: throw std::runtime_error("\"" + name + "\" outside a section");
      case Section::Resource: return ResourceValue(name, value);
      case Section::Fixed: return FixedValue(name, value);
      // back() always has a table here, because OpenSection pushes one before setting
      // Section::Strings. Repeated names are kept, in file order.
      case Section::Strings: description_.stringTables.back().strings.emplace_back(name, value); return;
      case Section::Var: return VarValue(name, value);
    }
  }

  // Defaults come from the string-table keys only when no Translation line appeared, so even an
  // empty Translation line suppresses them. The description is moved out, which leaves the reader
  // spent.
  VersionDescription Finish() {
    if (!translationsGiven_)
      for (const auto& table : description_.stringTables)
        description_.translations.push_back(TranslationOfKey(table.key));
    return std::move(description_);
  }

 private:
  enum class Section { None, Resource, Fixed, Strings, Var };

  void OpenSection(const std::string& line) {
    if (line.back() != ']') throw std::runtime_error("unterminated section header");
    const std::string inside = Trim(line.substr(1, line.size() - 2));
    if (inside == "Resource") {
      section_ = Section::Resource;
    } else if (inside == "FixedFileInfo") {
      section_ = Section::Fixed;
    } else if (inside == "VarFileInfo") {
      section_ = Section::Var;
    } else if (inside.rfind("StringFileInfo", 0) == 0) {
      // 14 is the length of "StringFileInfo", and the rest of the header is the key.
      // "[StringFileInfo]" alone yields an empty key, which the check rejects.
      const std::string key = Trim(inside.substr(14));
      // The check runs before the push, so a bad key leaves no table behind.
      TranslationOfKey(key);  // validates the key
      description_.stringTables.push_back({key, {}});
      section_ = Section::Strings;
    } else {
      throw std::runtime_error("unknown section [" + inside + "]");
    }
  }

  void ResourceValue(const std::string& name, const std::string& value) {
    if (name == "Id") {
      description_.id = ParseDecimalWord(value);
    } else if (name == "Language") {
      description_.language = ParseHexWord(value);
      description_.languageGiven = true;
    } else {
      throw std::runtime_error("unknown name \"" + name + "\" in [Resource]");
    }
  }

  void FixedValue(const std::string& name, const std::string& value) {
    if (name == "FileVersion") {
      // A name repeated within a section overwrites its earlier value.
      std::tie(description_.fileVersionMS, description_.fileVersionLS) = ParseVersion(value);
    } else if (name == "ProductVersion") {
      std::tie(description_.productVersionMS, description_.productVersionLS) = ParseVersion(value);
    } else if (name == "FileFlagsMask") {
      description_.fileFlagsMask = ParseDword(value);
    } else if (name == "FileFlags") {
      description_.fileFlags = ParseDword(value);
    } else if (name == "FileOS") {
      description_.fileOS = ParseDword(value);
    } else if (name == "FileType") {
      description_.fileType = ParseFileType(value);
    } else if (name == "FileSubtype") {
      description_.fileSubtype = ParseDword(value);
    } else {
      throw std::runtime_error("unknown name \"" + name + "\" in [FixedFileInfo]");
    }
  }

  void VarValue(const std::string& name, const std::string& value) {
    if (name != "Translation") throw std::runtime_error("unknown name \"" + name + "\" in [VarFileInfo]");
    std::istringstream words(value);
    std::string language, codePage;
    // Tokens are read in pairs, and every Translation line appends to the list. For example,
    // "0x0411 0x04b0" adds 0x04B00411.
    while (words >> language) {
      if (!(words >> codePage)) throw std::runtime_error("Translation needs language and code page pairs");
      description_.translations.push_back(ParseHexWord(language) | static_cast<std::uint32_t>(ParseHexWord(codePage))
                                                                       << 16);
    }
    translationsGiven_ = true;
  }

  VersionDescription description_;
  Section section_ = Section::None;
  bool translationsGiven_ = false;
};

}  // namespace

VersionDescription ReadVersionDescription(const std::filesystem::path& file) {
  // Binary mode keeps any CR at the end of a line, and Trim then strips it.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read the version description");
  DescriptionReader reader;
  std::string line;
  // Numbering starts at 1. Only std::runtime_error gets the file:line prefix; any other exception
  // passes through unchanged.
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      reader.Line(line);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return reader.Finish();
}

std::uint16_t ResourceLanguage(const VersionDescription& description) {
  // An explicit Language wins; otherwise the low word of the first translation is used. With
  // neither, the struct's default language is returned.
  if (description.languageGiven || description.translations.empty()) return description.language;
  return static_cast<std::uint16_t>(description.translations.front() & 0xFFFF);
}

}  // namespace resgen
