/*
 * Parses the Linux text files that describe the machine (os-release, /proc/cpuinfo and
 * /proc/meminfo) and turns what they say into titled sections of name and value facts. Each parser
 * goes through ForEachLine, which splits the text at newlines, splits each line at its first
 * separator and trims both sides, so the parsers only match names. CollectMachineFacts reads the
 * files, calls the parsers and uname, and writes 不明 for any value that came out empty or absent; a
 * file that cannot be opened reads as empty text.
 */
#include "system_facts.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace msinfo {
namespace {

// Strips spaces, tabs and carriage returns at both ends; an all-blank view becomes empty.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Calls take(name, value) for each "name<separator>value" line of text.
template <typename Take>
void ForEachLine(std::string_view text, char separator, Take take) {
  while (!text.empty()) {
    // A last line without a newline is still taken: find gives npos, the line is the rest and text
    // empties, ending the loop.
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Only the first separator splits, so "a=b=c" gives name a and value b=c; lines without one,
    // such as the blank lines between cpuinfo blocks, are skipped.
    const auto at = line.find(separator);
    if (at != std::string_view::npos) take(Trim(line.substr(0, at)), Trim(line.substr(at + 1)));
  }
}

// An os-release value: quoted in "..." (with \ escapes) or '...', or bare.
std::string Unquote(std::string_view value) {
  // Single-quoted values lose their quotes but get no escape handling.
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
    return std::string(value.substr(1, value.size() - 2));
  // A value shorter than two or not wrapped in double quotes at both ends is returned unchanged,
  // so a lone quote character stays.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
  std::string text;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    text += value[i];
  }
  return text;
}

std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t number = 0;
  // from_chars reads the leading digits and stops at the first other character; no digits or an
  // out-of-range value sets ec and gives nullopt.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr == text.data()) return std::nullopt;
  return number;
}

std::string ReadFile(const char* path) {
  // A missing or unreadable file leaves the stream failed and yields an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Grouped(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Commas go in from the right, so earlier positions stay valid: the 8 digits of 16254976 get
  // commas at 5 and then 2, giving 16,254,976.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace

std::string OperatingSystemName(std::string_view osRelease) {
  std::map<std::string, std::string, std::less<>> values;
  ForEachLine(osRelease, '=', [&](std::string_view name, std::string_view value) {
    // Names starting with # are comment lines; a repeated name keeps its last value.
    if (!name.empty() && name.front() != '#') values[std::string(name)] = Unquote(value);
  });
  // An empty PRETTY_NAME falls through to NAME and VERSION.
  if (auto pretty = values.find("PRETTY_NAME"); pretty != values.end() && !pretty->second.empty())
    return pretty->second;
  std::string name = values["NAME"];
  // VERSION alone becomes the name with no leading space; NAME Fedora with VERSION "39
  // (Workstation Edition)" gives "Fedora 39 (Workstation Edition)".
  if (const std::string& version = values["VERSION"]; !version.empty()) name += name.empty() ? version : " " + version;
  return name;
}

ProcessorFacts ReadProcessors(std::string_view cpuInfo) {
  ProcessorFacts facts;
  // Cleared at each processor line, so a core id in a block without a physical id pairs with an
  // empty one.
  std::string physical_id;
  std::set<std::pair<std::string, std::string>> cores;
  // Model names by preference: x86 first, then what other machines call it.
  const char* const model_names[] = {"model name", "cpu model", "Hardware", "Processor"};
  // Starting past the last rank lets any listed name be taken first; after that only a name
  // earlier in the list replaces it, and a repeat of the same rank does not, so the first value of
  // each rank wins.
  int model_rank = static_cast<int>(std::size(model_names));
  ForEachLine(cpuInfo, ':', [&](std::string_view name, std::string_view value) {
    if (name == "processor") {
      ++facts.logical;
      physical_id.clear();
    } else if (name == "physical id") {
      physical_id = value;
    } else if (name == "core id") {
      // Cores are distinct (physical id, core id) pairs, so threads that share a core count once.
      cores.emplace(physical_id, value);
    }
    for (int rank = 0; rank < model_rank; ++rank) {
      if (name == model_names[rank] && !value.empty()) {
        facts.model = value;
        model_rank = rank;
      }
    }
  });
  // Without any core id lines every logical processor counts as a core.
  facts.cores = cores.empty() ? facts.logical : static_cast<int>(cores.size());
  return facts;
}

MemoryFacts ReadMemory(std::string_view memInfo) {
  MemoryFacts facts;
  ForEachLine(memInfo, ':', [&](std::string_view name, std::string_view value) {
    // The amount is the text before the first space, dropping the kB unit.
    const std::string_view amount = value.substr(0, value.find(' '));
    // Assigning the optional means an unparsable amount leaves it empty.
    if (name == "MemTotal") facts.total_kib = Number(amount);
    if (name == "MemAvailable") facts.available_kib = Number(amount);
  });
  return facts;
}

std::string MemoryText(std::uint64_t kib) {
  char gigabytes[32];
  // Divides by 1,048,576, so 16,254,976 KiB prints as 15.5 with one decimal.
  std::snprintf(gigabytes, sizeof gigabytes, "%.1f GB", static_cast<double>(kib) / (1024.0 * 1024.0));
  return std::string(gigabytes) + " (" + Grouped(kib) + " KB)";
}

std::vector<Section> CollectMachineFacts() {
  std::vector<Section> sections;
  const char* const unknown = "不明";

  Section system{"オペレーティング システム", {}};
  std::string osRelease = ReadFile("/etc/os-release");
  // Falls back to the second location only when the first yields no text.
  if (osRelease.empty()) osRelease = ReadFile("/usr/lib/os-release");
  const std::string distribution = OperatingSystemName(osRelease);
  system.facts.push_back({"名前", distribution.empty() ? unknown : distribution});
  utsname machine{};
  // When uname fails the four kernel facts are left out, not marked unknown.
  if (uname(&machine) == 0) {
    system.facts.push_back({"カーネル", std::string(machine.sysname) + " " + machine.release});
    system.facts.push_back({"カーネルのビルド", machine.version});
    system.facts.push_back({"アーキテクチャ", machine.machine});
    system.facts.push_back({"コンピューター名", machine.nodename});
  }
  sections.push_back(std::move(system));

  const ProcessorFacts processors = ReadProcessors(ReadFile("/proc/cpuinfo"));
  // A count of zero means no processor lines were read and shows as unknown.
  sections.push_back({"プロセッサ",
                      {{"名前", processors.model.empty() ? unknown : processors.model},
                       {"コア数", processors.cores > 0 ? std::to_string(processors.cores) : unknown},
                       {"論理プロセッサ数", processors.logical > 0 ? std::to_string(processors.logical) : unknown}}});

  const MemoryFacts memory = ReadMemory(ReadFile("/proc/meminfo"));
  sections.push_back({"メモリ",
                      {{"物理メモリの合計", memory.total_kib ? MemoryText(*memory.total_kib) : unknown},
                       {"利用可能な物理メモリ", memory.available_kib ? MemoryText(*memory.available_kib) : unknown}}});
  return sections;
}

}  // namespace msinfo
