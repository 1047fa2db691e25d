// Clocks and memory figures of the running process, read from the kernel.
#pragma once

#include <cstdint>

namespace bench {

// Processor time of every thread of this process so far, in seconds.
double ProcessCpuSeconds();
// The monotonic clock in seconds; the same clock in every process of the machine.
double MonotonicSeconds();
std::int64_t MonotonicNanoseconds();

// Resident memory in kibibytes: the peak so far (VmHWM) and now (VmRSS); -1 where unknown.
struct ResidentMemory {
  long peakKb = -1;
  long currentKb = -1;
};
ResidentMemory ReadResidentMemory();

// The machine's load average over the last minute, or -1: how busy the processors were while a
// benchmark that measures wall-clock time ran.
double LoadAverage();

}  // namespace bench
