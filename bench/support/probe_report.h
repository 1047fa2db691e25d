// What a start-up probe program tells the benchmark that started it, on its standard output: the
// moment its first frame was on screen, and its resident memory after a few more frames.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "process_stats.h"

namespace bench {

struct ProbeReport {
  std::int64_t firstFrameNs = 0;  // the monotonic clock, comparable with the starting process's
  ResidentMemory memory;
};

// Frames a probe draws after its first one before it measures its memory.
constexpr int kFramesAfterFirst = 5;

// Called right after the first frame is on screen: stamps the time, draws kFramesAfterFirst more
// frames with `drawFrame` (each followed by the events it causes), reads the memory and prints
// the report.
void ReportFirstFrame(const std::function<void()>& drawFrame);

std::optional<ProbeReport> ParseProbeReport(const std::string& output);

}  // namespace bench
