// What the system-information tool reports about the machine, read from the system's own files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace msinfo {

struct Fact {
  std::string name;
  std::string value;
};

struct Section {
  std::string title;
  std::vector<Fact> facts;
};

// The distribution's name from the text of an os-release file: PRETTY_NAME, else NAME and
// VERSION; values may be quoted. Empty when the text names none.
std::string OperatingSystemName(std::string_view osRelease);

struct ProcessorFacts {
  std::string model;  // empty when the text names none
  int logical = 0;    // processors the system schedules on
  int cores = 0;      // distinct physical cores; as many as logical when the text does not tell
};
ProcessorFacts ReadProcessors(std::string_view cpuInfo);

struct MemoryFacts {
  std::optional<std::uint64_t> total_kib;
  std::optional<std::uint64_t> available_kib;
};
MemoryFacts ReadMemory(std::string_view memInfo);

// An amount of memory for people: "15.5 GB (16,254,976 KB)".
std::string MemoryText(std::uint64_t kib);

// The operating system, processor and memory sections, read from this machine.
std::vector<Section> CollectMachineFacts();

}  // namespace msinfo
