// ringshift-stages: checks a stage file as the game reads it. See Usage() below.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

#include "checker/atlas_command.h"
#include "checker/propose_command.h"
#include "checker/stage_check.h"
#include "checker/stage_report_output.h"
#include "gameplay/stage_loading.h"
#include "search/atlas.h"
#include "search/board_bits.h"
#include "search/propose.h"
#include "search/shipped_atlas.h"
#include "search/stage_classes.h"
#include "settings/settings_file.h"
#include "win32/profile.h"

namespace {

// Each mode has its own meaning for status 1: an unplayable stage, an interrupted atlas build, or
// no proposal that matches.
constexpr int kAllPlayable = 0;
constexpr int kNotPlayable = 1;
constexpr int kBadUsage = 2;
constexpr int kAtlasInterrupted = 1;
constexpr int kNoneMatch = 1;

// The usage goes to standard output when --help is the only argument, and to standard error when
// Parse refuses the arguments.
constexpr std::string_view kUsage =
    "usage: ringshift-stages [--stage N] [--json] [-j N] [--use-atlas ATLAS | --no-atlas] [FILE]\n"
    "       ringshift-stages --atlas ATLAS [--pieces N] [-j N]\n"
    "       ringshift-stages --propose [--pieces N[-M]] [--worst N[-M]] [--mean X[-Y]]\n"
    "                        [--symmetry KIND] [--fits N] [--count K [--seed S]]\n"
    "                        [--use-atlas ATLAS] [FILE]\n"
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
    "  --propose  write, as stage sections to paste, every pattern the atlas holds that has the\n"
    "             figures asked for below, one of each class of patterns that play alike, each\n"
    "             under a comment with its pieces, worst and mean, with the starting record\n"
    "             (worst + 1); with FILE, leaving out the classes of FILE's stages, numbered on\n"
    "             from its last stage and held by the name that holds most of its records\n"
    "  --pieces N[-M]  with --propose, patterns of N (to M) pieces, 1 to 24\n"
    "  --worst N[-M]   with --propose, a worst case of N (to M) pushes\n"
    "  --mean X[-Y]    with --propose, a mean of X (to Y) pushes\n"
    "  --symmetry KIND with --propose: any, mirror, turn or move for patterns that are their own\n"
    "             image under some symmetry, under a mirror, a turn or a move round the board\n"
    "             (each moved or not); none, no-mirror, no-turn or no-move for those that are not\n"
    "  --fits N   with --propose and FILE, only what fits at stage N's place: a worst and a mean\n"
    "             between those of the stages before and after it (past the one there is, at an\n"
    "             end of the file)\n"
    "  --count K  with --propose, K of them picked at random; --seed S picks others (by default 1)\n"
    "  --help     show this text\n"
    "Exit status: 0 when every stage checked can be played, 1 when any cannot, 2 for bad usage\n"
    "or a file that cannot be read. With --atlas: 0 when it is written, 1 when interrupted, 2\n"
    "for bad usage or a file that cannot be read or written. With --propose: 0 when some match,\n"
    "1 when none do, 2 for bad usage or a file that cannot be read.\n";

// Parse fills this, and an empty optional or a false flag means that option was not given; threads
// alone has a default.
struct Options {
  std::optional<std::int16_t> stage;
  bool json = false;
  // hardware_concurrency may report 0, so the default is never below one thread.
  unsigned threads = std::max(std::thread::hardware_concurrency(), 1u);
  std::optional<std::string> file;
  std::optional<std::string> useAtlas;
  bool noAtlas = false;
  std::optional<std::string> buildAtlas;
  std::optional<search::Range<int>> pieces;
  bool propose = false;
  std::optional<search::Range<int>> worst;
  std::optional<search::Range<double>> mean;
  std::optional<search::SymmetryFilter> symmetry;
  std::optional<std::int16_t> fits;
  std::optional<std::size_t> count;
  std::optional<unsigned> seed;
};

// A number, nothing else.
template <class Number>
std::optional<Number> NumberOf(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars must use up the whole text, so "12x" and an empty string are refused, and so is a
  // value out of the type's range; a leading '+' or space does not read either.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

// A whole number from 1 up, nothing else.
template <class Number>
std::optional<Number> Positive(std::string_view text) {
  const std::optional<Number> number = NumberOf<Number>(text);
  // Refuses zero, and for signed types any negative number.
  return number && *number >= 1 ? number : std::nullopt;
}

// "N" or "N-M", from 0 up, N no more than M, and finite.
template <class Number>
std::optional<search::Range<Number>> RangeOf(std::string_view text) {
  // Only the first dash splits the text: "3-5-7" fails because "5-7" is not a number. With no dash
  // both ends are the one number, so "4" reads as {4, 4}. A leading minus leaves an empty low
  // part, which does not read.
  const std::size_t dash = text.find('-');
  const std::optional<Number> low = NumberOf<Number>(text.substr(0, dash));
  const std::optional<Number> high = dash == std::string_view::npos ? low : NumberOf<Number>(text.substr(dash + 1));
  // Not a number is no number of pushes: it is neither less nor more than any.
  if (!low || !high || !(*low >= 0) || !(*high >= *low) || *high > std::numeric_limits<Number>::max())
    return std::nullopt;
  // Only 0 <= low <= high <= the type's largest value gets here, so an "inf" or "nan" that
  // from_chars reads for --mean is refused above.
  return search::Range<Number>{*low, *high};
}

std::optional<search::SymmetryFilter> SymmetryOf(std::string_view text) {
  using search::SymmetryKind;
  // "none" reads as {kAny, false}, which is what "no-any" would give; the loop below refuses
  // "no-any", so "none" is the only spelling. "mirror" gives {kMirror, true} and "no-mirror" gives
  // {kMirror, false}.
  if (text == "none") return search::SymmetryFilter{SymmetryKind::kAny, false};
  const bool refused = text.starts_with("no-");
  if (refused) text.remove_prefix(3);
  for (const auto& [name, kind] : {std::pair{"any", SymmetryKind::kAny}, std::pair{"mirror", SymmetryKind::kMirror},
                                   std::pair{"turn", SymmetryKind::kTurn}, std::pair{"move", SymmetryKind::kMove}})
    if (text == name && !(refused && kind == SymmetryKind::kAny)) return search::SymmetryFilter{kind, !refused};
  return std::nullopt;
}

// Reads the value after an option once; false when there is none, it was given already, or it
// does not read.
template <class Value, class Read>
bool TakeValue(int argc, char** argv, int& i, std::optional<Value>& value, Read read) {
  // i moves past the value only when there is one, and value is set even when read fails, so the
  // caller has to stop on false.
  if (i + 1 >= argc || value) return false;
  value = read(argv[++i]);
  return value.has_value();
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
    } else if (arg == "--pieces") {
      // Here --pieces reads N or N-M and both ends must lie within kAnyPieces; the check after the
      // loop narrows it further for --atlas.
      if (!TakeValue(argc, argv, i, options.pieces, RangeOf<int>) || !search::kAnyPieces.Holds(options.pieces->low) ||
          !search::kAnyPieces.Holds(options.pieces->high))
        return std::nullopt;
    } else if (arg == "--propose") {
      options.propose = true;
    } else if (arg == "--worst") {
      if (!TakeValue(argc, argv, i, options.worst, RangeOf<int>)) return std::nullopt;
    } else if (arg == "--mean") {
      if (!TakeValue(argc, argv, i, options.mean, RangeOf<double>)) return std::nullopt;
    } else if (arg == "--symmetry") {
      if (!TakeValue(argc, argv, i, options.symmetry, SymmetryOf)) return std::nullopt;
    } else if (arg == "--fits") {
      if (!TakeValue(argc, argv, i, options.fits, Positive<std::int16_t>)) return std::nullopt;
    } else if (arg == "--count") {
      if (!TakeValue(argc, argv, i, options.count, NumberOf<std::size_t>)) return std::nullopt;
    } else if (arg == "--seed") {
      if (!TakeValue(argc, argv, i, options.seed, NumberOf<unsigned>)) return std::nullopt;
    } else if (!arg.starts_with("-") && !options.file) {
      options.file = std::string(arg);
    } else {
      return std::nullopt;
    }
  }
  // --pieces and --seed belong to neither group: --pieces also serves --atlas, and each branch
  // below checks --seed on its own.
  const bool proposing = options.worst || options.mean || options.symmetry || options.fits || options.count;
  const bool checking = options.file || options.stage || options.json || options.useAtlas || options.noAtlas;
  // --atlas accepts only -j and a single-number --pieces, so "--atlas a --pieces 5" passes and
  // "--atlas a --pieces 3-5" is refused.
  if (options.buildAtlas) {
    // 1 to N pieces (and their complements): one number, no more than a class has.
    if (checking || proposing || options.propose || options.seed ||
        (options.pieces &&
         (options.pieces->low != options.pieces->high || options.pieces->high > search::kMostClassPieces)))
      return std::nullopt;
  } else if (options.propose) {
    // --propose refuses the options that only the check uses, needs FILE for --fits, and takes
    // --seed only together with --count; --use-atlas and FILE are allowed.
    if (options.stage || options.json || options.noAtlas || (options.fits && !options.file) ||
        (options.seed && !options.count))
      return std::nullopt;
  } else if (proposing || options.pieces || options.seed) {
    // Outside --atlas and --propose, any option that only those modes take is bad usage.
    return std::nullopt;
  }
  // The check and --propose reach this test; with --atlas, --use-atlas and --no-atlas were already
  // refused as check options.
  if (options.useAtlas && options.noAtlas) return std::nullopt;
  return options;
}

// Every unreadable file and every conflict found after parsing ends here with exit status 2.
int Fail(std::string_view message) {
  std::cerr << "ringshift-stages: " << message << '\n';
  return kBadUsage;
}

// On a terminal, one line on standard error that counts the stages measured, rewritten in place
// and cleared at the end; elsewhere nothing, so that what scripts read stays the report's errors.
class ProgressLine {
 public:
  // The line is shown only when standard error is a terminal, so redirected output gets no
  // carriage returns.
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() {
    // The widest line written is blanked and the cursor sent back, so the report starts on a clean
    // line; when nothing was shown, width_ stays 0 and nothing is written.
    if (width_ > 0) std::cerr << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  }
  // The callback captures this, so the ProgressLine must outlive every use of the returned
  // Measuring; main keeps both in the same block.
  checker::Measuring Measuring(unsigned threads) {
    checker::Measuring measuring{threads, {}, nullptr};
    if (shown_)
      measuring.progress = [this](std::size_t measured, std::size_t total) {
        const std::string line = "stages " + std::to_string(measured) + "/" + std::to_string(total);
        // width_ keeps the widest line written, so the destructor blanks all of it.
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
  // Without --pieces the build covers up to kMostClassPieces; Parse has already made low equal
  // high, so high is the one number given.
  switch (checker::BuildAtlasFile(*options.buildAtlas, options.pieces ? options.pieces->high : search::kMostClassPieces,
                                  options.threads, std::cerr)) {
    case checker::AtlasOutcome::Written: return kAllPlayable;
    case checker::AtlasOutcome::Interrupted: return kAtlasInterrupted;
    case checker::AtlasOutcome::Failed: break;
  }
  // Failed, like any value outside the three cases, ends with status 2.
  return kBadUsage;
}

// The atlas named, else the one shipped with the program if there is one and it can be read (a
// warning says why not); nothing when every stage is to be measured. Throws AtlasError for a
// named atlas that cannot be read.
std::shared_ptr<const search::Atlas> UsedAtlas(const Options& options) {
  if (options.noAtlas) return nullptr;
  if (options.useAtlas) return std::make_shared<const search::Atlas>(search::Atlas::Load(*options.useAtlas));
  // A shipped atlas with a problem does not stop the run: only a warning is written, and
  // shipped.atlas is returned as it is. Propose treats a null result as having no atlas.
  search::FoundAtlas shipped = search::FindShippedAtlas();
  if (!shipped.problem.empty())
    std::cerr << "ringshift-stages: warning: " << shipped.problem << "; measuring every stage\n";
  return std::move(shipped.atlas);
}

// A stage file read once: a file of thousands of stages is read for every value otherwise.
struct OpenedFile {
  std::string shown;  // its name as given
  // The stage readers' lambdas share this pointer, so the snapshot lives as long as any of them.
  std::shared_ptr<const settings::Source> source;
  checker::StageSource stages;
};

// The stage file named, else the one the game reads; nothing, and why in `error`, when it cannot
// be read or holds no stage count.
std::optional<OpenedFile> OpenStageFile(const Options& options, std::string& error) {
  // The profile layer takes the game's bare name or an absolute path.
  std::string file = settings::kFileName;
  // A named file is made absolute and must be a readable regular file; without one, the bare
  // kFileName goes on unchanged.
  if (options.file) {
    std::error_code failed;
    file = std::filesystem::absolute(*options.file, failed).string();
    // The error_code forms report failure instead of throwing; the ifstream test catches a file
    // that exists but cannot be opened.
    if (failed || !std::filesystem::is_regular_file(file, failed) || !std::ifstream(file)) {
      error = "cannot read " + *options.file;
      return std::nullopt;
    }
  }
  // shown keeps the name as typed, or the bare kFileName, so messages name what the user gave and
  // not the absolute path.
  OpenedFile opened{
      options.file.value_or(file), std::make_shared<const settings::Source>(profile::Snapshot(file.c_str())), {}};
  const std::shared_ptr<const settings::Source> source = opened.source;
  // The count is checked before anything else is read, because stageCount bounds every later loop
  // over stages.
  if (!settings::HasStageCount(*source)) {
    error = opened.shown + ": no stage count (max_number in [ringshift]): not a stage file, or no file to read";
    return std::nullopt;
  }
  checker::StageSource& stages = opened.stages;
  stages.stageCount = settings::ReadStageCount(*source);
  // Each reader captures the shared source by value, so it keeps working after OpenedFile is moved
  // into the optional and returned.
  stages.findRow = [source](std::int16_t stage, int row) { return settings::FindPatternRow(*source, stage, row); };
  stages.readRow = [source](std::int16_t stage, int row) { return settings::ReadPatternRowFrom(*source, stage, row); };
  stages.readRecord = [source](std::int16_t stage) {
    const settings::StageRecord record = settings::ReadStageRecord(stage, *source);
    return checker::StoredRecord{record.best, record.name};
  };
  return opened;
}

// The file's stages for proposals: their goals, and the name that holds most of their records.
checker::ProposingFor ProposingFor(const checker::StageSource& stages) {
  checker::ProposingFor file;
  std::map<std::string, int> holders;
  // Stages are numbered from 1 to stageCount, so goals[i - 1] holds stage i's pattern and goals
  // follows the file's order.
  for (std::int16_t stage = 1; stage <= stages.stageCount; ++stage) {
    file.goals.push_back(search::BitsOf(game::PatternOf(stage, stages.readRow)));
    // Every stage counts toward its record's name, whatever that name is.
    ++holders[stages.readRecord(stage).name];
  }
  // max_element keeps the first of equal counts, and the map is sorted by name, so a tie goes to
  // the name that sorts first: with {"A": 2, "B": 2} the holder is "A".
  file.holder = std::ranges::max_element(holders, {}, [](const auto& holder) { return holder.second; })->first;
  return file;
}

// Unlike the check, proposing needs an atlas: with --no-atlas refused by Parse, a null atlas means
// there was no --use-atlas and no usable shipped one.
int Propose(const Options& options) {
  std::shared_ptr<const search::Atlas> atlas;
  try {
    atlas = UsedAtlas(options);
  } catch (const search::AtlasError& error) {
    return Fail(error.what());
  }
  if (atlas == nullptr) return Fail("no atlas to propose from: name one with --use-atlas");
  checker::ProposingFor file;
  if (options.file) {
    std::string error;
    const std::optional<OpenedFile> opened = OpenStageFile(options, error);
    if (!opened) return Fail(error);
    // Parse has already made --fits positive, so only the upper end needs checking here.
    if (options.fits && *options.fits > opened->stages.stageCount)
      return Fail(opened->shown + " has " + std::to_string(opened->stages.stageCount) + " stages, no stage " +
                  std::to_string(*options.fits));
    file = ProposingFor(opened->stages);
  }
  checker::ProposeRequest request;
  // Each bound that was not given widens to the full range constant for it.
  request.filter.pieces = options.pieces.value_or(search::kAnyPieces);
  request.filter.worst = options.worst.value_or(search::kAnyWorst);
  request.filter.mean = options.mean.value_or(search::kAnyMean);
  request.filter.symmetry = options.symmetry;
  request.fits = options.fits;
  request.count = options.count;
  // Without --seed, the request keeps its own default seed.
  request.seed = options.seed.value_or(request.seed);
  // WriteProposals' count decides the status: none written gives 1, which here means nothing
  // matched.
  return checker::WriteProposals(std::cout, std::cerr, *atlas, request, file) > 0 ? kAllPlayable : kNoneMatch;
}

}  // namespace

int main(int argc, char** argv) {
  // --help counts only as the sole argument; anywhere else Parse refuses it, and the usage goes to
  // standard error with status 2.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return kAllPlayable;
  }
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return kBadUsage;
  }
  // --atlas and --propose return before the stage file is opened; everything below is the check.
  if (options->buildAtlas) return BuildAtlas(*options);
  if (options->propose) return Propose(*options);

  std::string unread;
  const std::optional<OpenedFile> opened = OpenStageFile(*options, unread);
  if (!opened) return Fail(unread);
  const std::string& shown = opened->shown;
  const checker::StageSource& source = opened->stages;
  // A stage number past the file's count is bad usage, status 2, not an unplayable report.
  if (options->stage && *options->stage > source.stageCount)
    return Fail(shown + " has " + std::to_string(source.stageCount) + " stages, no stage " +
                std::to_string(*options->stage));

  std::shared_ptr<const search::Atlas> atlas;
  try {
    // The atlas is loaded after the file is opened, so an unreadable file is reported before a bad
    // atlas.
    atlas = UsedAtlas(*options);
  } catch (const search::AtlasError& error) {
    return Fail(error.what());
  }

  std::vector<checker::StageReport> reports;
  {
    // The block ends the ProgressLine before any report is written, so its destructor clears the
    // progress line first and the callback in measuring cannot outlive it.
    ProgressLine progress;
    checker::Measuring measuring = progress.Measuring(options->threads);
    // A null atlas, from --no-atlas or when no shipped atlas is usable, leaves every stage to be
    // measured in full.
    measuring.atlas = atlas.get();
    reports = checker::CheckStages(source, options->stage, measuring);
  }
  if (options->json)
    checker::WriteJson(std::cout, shown, source.stageCount, reports);
  else
    checker::WriteText(std::cout, shown, source.stageCount, reports);
  // The errors go to standard error after the whole report, whichever format the report was
  // written in.
  checker::WriteErrors(std::cerr, shown, reports);
  // Any report that cannot be played gives status 1; an empty list of reports gives 0.
  for (const checker::StageReport& report : reports)
    if (!report.Playable()) return kNotPlayable;
  return kAllPlayable;
}
