/*
 * After its first frame, a probe prints three "key value" lines: the time of that frame, then peak
 * and current resident memory measured after further frames. The starting benchmark reads that
 * text back with ParseProbeReport, which relies on the same keys.
 */
#include "probe_report.h"

#include <QCoreApplication>
#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace bench {
namespace {

constexpr char kFirstFrame[] = "first_frame_ns";
constexpr char kPeak[] = "vm_hwm_kb";
constexpr char kCurrent[] = "vm_rss_kb";

}  // namespace

void ReportFirstFrame(const std::function<void()>& drawFrame) {
  ProbeReport report;
  // Stamped before the extra frames, so their drawing does not count toward the first frame's
  // time.
  report.firstFrameNs = MonotonicNanoseconds();
  for (int i = 0; i < kFramesAfterFirst; ++i) {
    drawFrame();
    QCoreApplication::processEvents();
  }
  report.memory = ReadResidentMemory();
  std::printf("%s %" PRId64 "\n%s %ld\n%s %ld\n", kFirstFrame, report.firstFrameNs, kPeak, report.memory.peakKb,
              kCurrent, report.memory.currentKb);
  // Flushed so the reading parent gets the lines even if the probe later ends without flushing its
  // buffers.
  std::fflush(stdout);
}

std::optional<ProbeReport> ParseProbeReport(const std::string& output) {
  ProbeReport report;
  int found = 0;
  std::istringstream lines(output);
  std::string key;
  // Read word by word, so the keys may come in any order and unknown words are skipped.
  while (lines >> key) {
    if (key == kFirstFrame && lines >> report.firstFrameNs) ++found;
    if (key == kPeak && lines >> report.memory.peakKb) ++found;
    if (key == kCurrent && lines >> report.memory.currentKb) ++found;
  }
  // All three keys, each with a number that parsed, are needed; anything less gives nothing.
  if (found != 3) return std::nullopt;
  return report;
}

}  // namespace bench
