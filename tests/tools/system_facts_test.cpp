/*
 * Checks the parsers behind the system-information tool against fixed texts instead of this
 * machine's files: os-release naming with its quoting rules, cpuinfo counting of logical
 * processors and cores, and meminfo amounts with their display text.
 */
#include <gtest/gtest.h>

#include "system_facts.h"

namespace {

// The cases cover PRETTY_NAME winning over NAME, single quotes kept without escapes and NAME
// joined to VERSION, backslash escapes, an empty PRETTY_NAME falling back to NAME, and empty text
// giving an empty name.
TEST(SystemFacts, OperatingSystemNameFromOsRelease) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION=\"12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"NAME=Fedora\nVERSION='39 (Workstation Edition)'\n", "Fedora 39 (Workstation Edition)"},
      {"# comment\nPRETTY_NAME=\"say \\\"hi\\\" \\\\ there\"\n", "say \"hi\" \\ there"},
      {"PRETTY_NAME=\"\"\nNAME=Arch\n", "Arch"},
      {"", ""},
  };
  // Streaming the case's text makes a failure show which input it came from.
  for (const Case& c : cases) EXPECT_EQ(msinfo::OperatingSystemName(c.text), c.name) << c.text;
}

TEST(SystemFacts, ProcessorsCountCoresAcrossPackagesAndThreads) {
  // Two packages of two cores with two threads each.
  std::string cpuinfo;
  // Physical id processor/4 gives 0 for processors 0 to 3 and 1 for 4 to 7; core id processor%2
  // gives 0 or 1; so there are 4 distinct pairs for 8 processors.
  for (int processor = 0; processor < 8; ++processor) {
    cpuinfo += "processor\t: " + std::to_string(processor) +
               "\nmodel name\t: Example CPU @ 3.00GHz\nphysical id\t: " + std::to_string(processor / 4) +
               "\ncore id\t\t: " + std::to_string(processor % 2) + "\n\n";
  }
  const auto facts = msinfo::ReadProcessors(cpuinfo);
  EXPECT_EQ(facts.model, "Example CPU @ 3.00GHz");
  EXPECT_EQ(facts.logical, 8);
  EXPECT_EQ(facts.cores, 4);

  // Without core ids every processor counts as a core; the model comes from the machine line.
  const auto arm = msinfo::ReadProcessors("processor : 0\nBogoMIPS : 50\n\nprocessor : 1\n\nHardware : Board X\n");
  EXPECT_EQ(arm.model, "Board X");
  EXPECT_EQ(arm.logical, 2);
  EXPECT_EQ(arm.cores, 2);
}

TEST(SystemFacts, MemoryFromMeminfo) {
  const auto memory = msinfo::ReadMemory("MemTotal:       16254976 kB\nMemFree: 1 kB\nMemAvailable:    8127488 kB\n");
  EXPECT_EQ(memory.total_kib, 16254976u);
  EXPECT_EQ(memory.available_kib, 8127488u);
  // 16,254,976 / 1,048,576 is about 15.502, printed as 15.5; 512 KiB is about 0.0005 and prints as
  // 0.0.
  EXPECT_EQ(msinfo::MemoryText(16254976), "15.5 GB (16,254,976 KB)");
  EXPECT_EQ(msinfo::MemoryText(512), "0.0 GB (512 KB)");
  // "lots" has no leading digit, so the number fails to parse and the optional stays empty.
  EXPECT_FALSE(msinfo::ReadMemory("MemTotal: lots\n").total_kib);
}

}  // namespace
