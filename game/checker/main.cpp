// ringshift-stages: checks a stage file as the game reads it. See Usage() below.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "checker/atlas_command.h"
#include "checker/stage_check.h"
#include "checker/stage_report_output.h"
#include "search/atlas.h"
#include "search/shipped_atlas.h"
#include "search/stage_classes.h"
#include "settings/settings_file.h"
#include "win32/profile.h"

namespace {

constexpr int kAllPlayable = 0;
constexpr int kNotPlayable = 1;
constexpr int kBadUsage = 2;
constexpr int kAtlasInterrupted = 1;

constexpr std::string_view kUsage =
    "usage: ringshift-stages [--stage N] [--json] [-j N] [--use-atlas ATLAS | --no-atlas] [FILE]\n"
    "       ringshift-stages --atlas ATLAS [--pieces N] [-j N]\n"
    "Checks a stage file as the game reads it. For every stage: its pattern, pieces and\n"
    "arrangements, whether it can be scrambled, the problems of its rows, its difficulty (the\n"
    "most and the mean pushes that an optimal player needs over all arrangements), the fewest\n"
    "pushes that clear the scramble the game deals for it from a fresh start, and its starting\n"
    "record against them.\n"
    "Without FILE, the file the game reads: your settings file, or the shipped stage set while\n"
    "you have none.\n"
    "  --stage N  check stage N only (it is still dealt as a fresh start deals it)\n"
    "  --json     write the report as JSON\n"
    "  -j N       measure N stages at a time, by default one for each processor; the report is\n"
    "             the same for any N\n"
    "  --use-atlas ATLAS  take the figures of the stages it holds from ATLAS (by default from\n"
    "             ringshift.atlas beside the program, when there is one) and search only for\n"
    "             the dealt scrambles' fewest pushes; the report is the same\n"
    "  --no-atlas measure every stage in full\n"
    "  --atlas ATLAS  build the atlas of the figures of every pattern that a stage can have, on\n"
    "             -j threads, into ATLAS; an interrupted build goes on where it stopped when run\n"
    "             again\n"
    "  --pieces N with --atlas, only the patterns of 1 to N pieces and of 25 - N to 24 (N from\n"
    "             1 to 12; by default 12, all of them)\n"
    "  --help     show this text\n"
    "Exit status: 0 when every stage checked can be played, 1 when any cannot, 2 for bad usage\n"
    "or a file that cannot be read. With --atlas: 0 when it is written, 1 when interrupted, 2\n"
    "for bad usage or a file that cannot be read or written.\n";

struct Options {
  std::optional<std::int16_t> stage;
  bool json = false;
  unsigned threads = std::max(std::thread::hardware_concurrency(), 1u);
  std::optional<std::string> file;
  std::optional<std::string> useAtlas;
  bool noAtlas = false;
  std::optional<std::string> buildAtlas;
  std::optional<int> pieces;
};

// A whole number from 1 up, nothing else.
template <class Number>
std::optional<Number> Positive(std::string_view text) {
  Number number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
  return number;
}

// Nothing when the arguments are not understood.
std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--stage" && i + 1 < argc && !options.stage) {
      options.stage = Positive<std::int16_t>(argv[++i]);
      if (!options.stage) return std::nullopt;
    } else if (arg == "-j" && i + 1 < argc) {
      const std::optional<unsigned> threads = Positive<unsigned>(argv[++i]);
      if (!threads) return std::nullopt;
      options.threads = *threads;
    } else if (arg == "--use-atlas" && i + 1 < argc && !options.useAtlas) {
      options.useAtlas = argv[++i];
    } else if (arg == "--no-atlas") {
      options.noAtlas = true;
    } else if (arg == "--atlas" && i + 1 < argc && !options.buildAtlas) {
      options.buildAtlas = argv[++i];
    } else if (arg == "--pieces" && i + 1 < argc && !options.pieces) {
      options.pieces = Positive<int>(argv[++i]);
      if (!options.pieces || *options.pieces > search::kMostClassPieces) return std::nullopt;
    } else if (!arg.starts_with("-") && !options.file) {
      options.file = std::string(arg);
    } else {
      return std::nullopt;
    }
  }
  const bool checking = options.file || options.stage || options.json || options.useAtlas || options.noAtlas;
  if (options.buildAtlas ? checking : options.pieces.has_value()) return std::nullopt;
  if (options.useAtlas && options.noAtlas) return std::nullopt;
  return options;
}

int Fail(std::string_view message) {
  std::cerr << "ringshift-stages: " << message << '\n';
  return kBadUsage;
}

// On a terminal, one line on standard error that counts the stages measured, rewritten in place
// and cleared at the end; elsewhere nothing, so that what scripts read stays the report's errors.
class ProgressLine {
 public:
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() {
    if (width_ > 0) std::cerr << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  }
  checker::Measuring Measuring(unsigned threads) {
    checker::Measuring measuring{threads, {}, nullptr};
    if (shown_)
      measuring.progress = [this](std::size_t measured, std::size_t total) {
        const std::string line = "stages " + std::to_string(measured) + "/" + std::to_string(total);
        width_ = std::max(width_, line.size());
        std::cerr << '\r' << line << std::flush;
      };
    return measuring;
  }

 private:
  bool shown_;
  std::size_t width_ = 0;
};

int BuildAtlas(const Options& options) {
  switch (checker::BuildAtlasFile(*options.buildAtlas, options.pieces.value_or(search::kMostClassPieces),
                                  options.threads, std::cerr)) {
    case checker::AtlasOutcome::Written: return kAllPlayable;
    case checker::AtlasOutcome::Interrupted: return kAtlasInterrupted;
    case checker::AtlasOutcome::Failed: break;
  }
  return kBadUsage;
}

// The atlas named, else the one shipped with the program if there is one and it can be read (a
// warning says why not); nothing when every stage is to be measured. Throws AtlasError for a
// named atlas that cannot be read.
std::shared_ptr<const search::Atlas> UsedAtlas(const Options& options) {
  if (options.noAtlas) return nullptr;
  if (options.useAtlas) return std::make_shared<const search::Atlas>(search::Atlas::Load(*options.useAtlas));
  search::FoundAtlas shipped = search::FindShippedAtlas();
  if (!shipped.problem.empty())
    std::cerr << "ringshift-stages: warning: " << shipped.problem << "; measuring every stage\n";
  return std::move(shipped.atlas);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return kAllPlayable;
  }
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return kBadUsage;
  }
  if (options->buildAtlas) return BuildAtlas(*options);

  // The profile layer takes the game's bare name or an absolute path.
  std::string file = settings::kFileName;
  if (options->file) {
    std::error_code error;
    file = std::filesystem::absolute(*options->file, error).string();
    if (error || !std::filesystem::is_regular_file(file, error) || !std::ifstream(file))
      return Fail("cannot read " + *options->file);
  }
  const std::string shown = options->file.value_or(file);
  // Read once: a file of thousands of stages is read for every value otherwise.
  const settings::Source file_source(profile::Snapshot(file.c_str()));
  if (!settings::HasStageCount(file_source))
    return Fail(shown + ": no stage count (max_number in [ringshift]): not a stage file, or no file to read");

  checker::StageSource source;
  source.stageCount = settings::ReadStageCount(file_source);
  source.findRow = [&file_source](std::int16_t stage, int row) {
    return settings::FindPatternRow(file_source, stage, row);
  };
  source.readRow = [&file_source](std::int16_t stage, int row) {
    return settings::ReadPatternRowFrom(file_source, stage, row);
  };
  source.readRecord = [&file_source](std::int16_t stage) {
    const settings::StageRecord record = settings::ReadStageRecord(stage, file_source);
    return checker::StoredRecord{record.best, record.name};
  };
  if (options->stage && *options->stage > source.stageCount)
    return Fail(shown + " has " + std::to_string(source.stageCount) + " stages, no stage " +
                std::to_string(*options->stage));

  std::shared_ptr<const search::Atlas> atlas;
  try {
    atlas = UsedAtlas(*options);
  } catch (const search::AtlasError& error) {
    return Fail(error.what());
  }

  std::vector<checker::StageReport> reports;
  {
    ProgressLine progress;
    checker::Measuring measuring = progress.Measuring(options->threads);
    measuring.atlas = atlas.get();
    reports = checker::CheckStages(source, options->stage, measuring);
  }
  if (options->json)
    checker::WriteJson(std::cout, shown, source.stageCount, reports);
  else
    checker::WriteText(std::cout, shown, source.stageCount, reports);
  checker::WriteErrors(std::cerr, shown, reports);
  for (const checker::StageReport& report : reports)
    if (!report.Playable()) return kNotPlayable;
  return kAllPlayable;
}
