#include "process_stats.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

std::int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

double ProcessCpuSeconds() { return static_cast<double>(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) / 1e9; }
double MonotonicSeconds() { return static_cast<double>(MonotonicNanoseconds()) / 1e9; }
std::int64_t MonotonicNanoseconds() { return Nanoseconds(CLOCK_MONOTONIC); }

ResidentMemory ReadResidentMemory() {
  ResidentMemory memory;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    long kb = -1;
    fields >> key >> kb;
    if (key == "VmHWM:") memory.peakKb = kb;
    if (key == "VmRSS:") memory.currentKb = kb;
  }
  return memory;
}

double LoadAverage() {
  double load = -1;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

}  // namespace bench
