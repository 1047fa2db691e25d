// ringshift-stages: checks a stage file as the game reads it. See Usage() below.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "checker/stage_check.h"
#include "checker/stage_report_output.h"
#include "settings/settings_file.h"
#include "win32/profile.h"

namespace {

constexpr int kAllPlayable = 0;
constexpr int kNotPlayable = 1;
constexpr int kBadUsage = 2;

constexpr std::string_view kUsage =
    "usage: ringshift-stages [--stage N] [--json] [FILE]\n"
    "Checks a stage file as the game reads it. For every stage: its pattern, pieces and\n"
    "arrangements, whether it can be scrambled, the problems of its rows, its difficulty (the\n"
    "most and the mean pushes that an optimal player needs over all arrangements), the fewest\n"
    "pushes that clear the scramble the game deals for it from a fresh start, and its starting\n"
    "record against them.\n"
    "Without FILE, the file the game reads: your settings file, or the shipped stage set while\n"
    "you have none.\n"
    "  --stage N  check stage N only (it is still dealt as a fresh start deals it)\n"
    "  --json     write the report as JSON\n"
    "  --help     show this text\n"
    "Exit status: 0 when every stage checked can be played, 1 when any cannot, 2 for bad usage\n"
    "or a file that cannot be read.\n";

struct Options {
  std::optional<std::int16_t> stage;
  bool json = false;
  std::optional<std::string> file;
};

std::optional<std::int16_t> StageNumber(std::string_view text) {
  std::int16_t stage = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stage);
  if (error != std::errc() || end != text.data() + text.size() || stage < 1) return std::nullopt;
  return stage;
}

// Nothing when the arguments are not understood.
std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--stage" && i + 1 < argc && !options.stage) {
      options.stage = StageNumber(argv[++i]);
      if (!options.stage) return std::nullopt;
    } else if (!arg.starts_with("-") && !options.file) {
      options.file = std::string(arg);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int Fail(std::string_view message) {
  std::cerr << "ringshift-stages: " << message << '\n';
  return kBadUsage;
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

  const std::vector<checker::StageReport> reports = checker::CheckStages(source, options->stage);
  if (options->json)
    checker::WriteJson(std::cout, shown, source.stageCount, reports);
  else
    checker::WriteText(std::cout, shown, source.stageCount, reports);
  checker::WriteErrors(std::cerr, shown, reports);
  for (const checker::StageReport& report : reports)
    if (!report.Playable()) return kNotPlayable;
  return kAllPlayable;
}
