/*
 * Runs an atlas build from the command line. SIGINT and SIGTERM handlers only set a flag, and a
 * watcher thread polls that flag every 50 ms and turns it into a stop request for
 * search::BuildAtlas. BuildAtlas calls a ProgressReport with each update. The report writes at
 * most once a second on a terminal and once every ten seconds elsewhere, but it always writes the
 * update that completes every class, and it estimates the time left from the arrangements searched
 * in this run. A true return from BuildAtlas gives Written, a false one gives Interrupted, and an
 * AtlasError gives Failed.
 */
#include "checker/atlas_command.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "search/atlas.h"
#include "search/atlas_build.h"

namespace checker {
namespace {

using Clock = std::chrono::steady_clock;

// Interrupt sets this and the watcher thread reads it; a volatile sig_atomic_t is the kind of
// object a signal handler may write.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void Interrupt(int /*signal*/) { interrupted = 1; }

// Hours, minutes and seconds: "1h02m", "3m05s", "12s".
std::string Duration(double seconds) {
  // Rounding comes first, so 3599.6 s becomes 3600 and prints as "1h00m", not "59m60s".
  const long long whole = std::llround(seconds);
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%lldh%02lldm", whole / 3600, whole / 60 % 60);
  else if (whole >= 60)
    std::snprintf(text, sizeof text, "%lldm%02llds", whole / 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%llds", whole);
  return text;
}

// On a terminal one line rewritten in place, elsewhere a line now and then. The time left comes
// from the rate of this build, counted in arrangements searched, since a class's search takes
// time in proportion to its arrangements.
class ProgressReport {
 public:
  explicit ProgressReport(std::ostream& err) : err_(err), terminal_(isatty(STDERR_FILENO) == 1) {}

  void operator()(const search::AtlasProgress& progress) {
    const Clock::time_point now = Clock::now();
    if (!started_) {
      started_ = true;
      // Arrangements already counted when a resumed run starts are left out of the rate, so the
      // work done before does not make the estimate too short.
      startArrangements_ = progress.arrangements;
      if (progress.resumed > 0) err_ << "atlas: going on from " << progress.resumed << " classes measured before\n";
    }
    const bool last = progress.classes == progress.totalClasses;
    if (!last && shown_ && now - lastShown_ < (terminal_ ? std::chrono::seconds(1) : std::chrono::seconds(10))) return;
    shown_ = true;
    lastShown_ = now;
    char share[16];
    std::snprintf(share, sizeof share, "%.1f%%",
                  100.0 * static_cast<double>(progress.arrangements) / static_cast<double>(progress.totalArrangements));
    std::string line = "atlas: " + std::to_string(progress.classes) + "/" + std::to_string(progress.totalClasses) +
                       " classes, " + share + " of the work";
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const std::uint64_t done = progress.arrangements - startArrangements_;
    // Time left scales the elapsed time by the work remaining over the work done: 600 s for 2000
    // arrangements, with 8000 still to search, gives 600 × 8000 / 2000 = 2400 s, shown as
    // "40m00s".
    if (last)
      line += ", done in " + Duration(seconds);
    else if (done > 0 && seconds > 0)
      line += ", about " +
              Duration(seconds * static_cast<double>(progress.totalArrangements - progress.arrangements) /
                       static_cast<double>(done)) +
              " left";
    if (terminal_) {
      // The line is padded to the widest line written so far, so a shorter line fully covers the
      // one it overwrites after the carriage return.
      width_ = std::max(width_, line.size());
      err_ << '\r' << line << std::string(width_ - line.size(), ' ') << (last ? "\n" : "") << std::flush;
    } else {
      err_ << line << '\n' << std::flush;
    }
  }

  // Ends a line left open on a terminal.
  void Close() {
    if (terminal_ && shown_) err_ << '\n';
  }

 private:
  std::ostream& err_;
  bool terminal_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastShown_;
  bool started_ = false;
  bool shown_ = false;
  std::uint64_t startArrangements_ = 0;
  std::size_t width_ = 0;
};

}  // namespace

AtlasOutcome BuildAtlasFile(const std::filesystem::path& file, int mostPieces, unsigned threads, std::ostream& err) {
  // The flag is cleared first, so an interrupt left over from an earlier call cannot stop this
  // build at once.
  interrupted = 0;
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);
  std::stop_source stop;
  // A signal handler may only set a flag; this thread turns it into the build's stop.
  const std::jthread watcher([&stop](const std::stop_token& built) {
    while (!built.stop_requested() && interrupted == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (interrupted != 0) stop.request_stop();
  });
  ProgressReport report(err);
  try {
    // A false return is reported as an interrupted build whose measured classes are kept in the
    // side file.
    if (search::BuildAtlas(file, {mostPieces, threads, std::ref(report)}, stop.get_token())) {
      err << "atlas: wrote " << file.string() << '\n';
      return AtlasOutcome::Written;
    }
    // Close ends a terminal line that progress left open, so the message starts on a line of its
    // own.
    report.Close();
    err << "atlas: interrupted; what was measured is kept in " << search::AtlasSideFile(file).string()
        << ", and the same command goes on from there\n";
    return AtlasOutcome::Interrupted;
  } catch (const search::AtlasError& error) {
    report.Close();
    err << "ringshift-stages: " << error.what() << '\n';
    return AtlasOutcome::Failed;
  }
}

}  // namespace checker
