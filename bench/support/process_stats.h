// Clocks and memory figures of the running process, read from the kernel.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace bench {

// Processor time of every thread of this process so far, in seconds.
double ProcessCpuSeconds();
// Processor time of the calling thread so far, in seconds.
double ThreadCpuSeconds();
// The monotonic clock in seconds; the same clock in every process of the machine.
double MonotonicSeconds();
std::int64_t MonotonicNanoseconds();

// Resident memory in kibibytes: the peak so far (VmHWM) and now (VmRSS); -1 where unknown.
struct ResidentMemory {
  long peakKb = -1;
  long currentKb = -1;
};
ResidentMemory ReadResidentMemory();

// What a process has used so far, all its threads together: processor time, as the scheduler
// counts it to the nanosecond, and voluntary context switches, each a time a thread went to sleep
// and so a wake-up to come; and the main thread's switches alone.
struct ProcessUse {
  double cpuSeconds = 0;
  long wakeups = 0;
  long mainThreadWakeups = 0;
};
std::optional<ProcessUse> ReadProcessUse(pid_t pid);

// The machine's load average over the last minute, or -1: how busy the processors were while a
// benchmark that measures wall-clock time ran.
double LoadAverage();

}  // namespace bench
