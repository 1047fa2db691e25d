/*
 * Reads clocks with clock_gettime, and memory, scheduler and load figures from /proc text files,
 * taking each line as a key followed by a number. ReadProcessUse sums over every thread directory
 * of any process given by id; the other functions look only at this process or the machine.
 */
#include "process_stats.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

std::int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  // E.g. 2 s and 500 ns become 2000000500.
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

double ProcessCpuSeconds() { return static_cast<double>(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)) / 1e9; }
double ThreadCpuSeconds() { return static_cast<double>(Nanoseconds(CLOCK_THREAD_CPUTIME_ID)) / 1e9; }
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
    // In /proc/self/status the VmHWM and VmRSS lines give kibibytes as their second field.
    fields >> key >> kb;
    if (key == "VmHWM:") memory.peakKb = kb;
    if (key == "VmRSS:") memory.currentKb = kb;
  }
  return memory;
}

std::optional<ProcessUse> ReadProcessUse(pid_t pid) {
  const std::filesystem::path tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
  std::error_code error;
  ProcessUse use;
  bool any = false;
  // The error_code form turns a process that is gone into an empty range rather than an exception,
  // so the result is nullopt.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    long long onCpuNs = 0;
    // The first field of schedstat is the thread's time on a processor in nanoseconds; a thread
    // that ended between the listing and this read is skipped.
    if (!(std::ifstream(task.path() / "schedstat") >> onCpuNs)) continue;
    use.cpuSeconds += static_cast<double>(onCpuNs) / 1e9;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string key;
      long count = 0;
      if (fields >> key >> count && key == "voluntary_ctxt_switches:") {
        use.wakeups += count;
        // The main thread's task directory carries the process id itself.
        if (task.path().filename() == std::to_string(pid)) use.mainThreadWakeups = count;
      }
    }
    // Set only for threads whose schedstat could be read.
    any = true;
  }
  if (!any) return std::nullopt;
  return use;
}

double LoadAverage() {
  double load = -1;
  // The first number in /proc/loadavg is the one-minute average; load stays -1 when the file
  // cannot be read.
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

}  // namespace bench
