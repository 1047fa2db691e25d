/*
 * Turns the atlas's proposals into sections of a stage file. The filter is first narrowed to a
 * stage's place on the curve when one is asked for, and the classes of the file's own goals are
 * left out. The matches are then thinned by a seeded pick when a count is given, and each one left
 * is written as a section numbered on from the file's last stage. PointOf feeds the narrowing and
 * WriteSection writes each section; the match count goes to err before any section is written.
 */
#include "checker/propose_command.h"

#include <algorithm>
#include <climits>
#include <iomanip>

#include "checker/stage_check.h"
#include "settings/settings_file.h"

namespace checker {
namespace {

// A stage's place on the curve, from the atlas; nothing for no stage or a board without one.
std::optional<search::CurvePoint> PointOf(const search::Atlas& atlas, const ProposingFor& file, int stage) {
  // Stages count from 1, so goals[0] is stage 1; a neighbour past either end (fits 1 asks for
  // stage 0) gives nothing.
  if (stage < 1 || stage > static_cast<int>(file.goals.size())) return std::nullopt;
  const std::optional<search::Difficulty> figures = atlas.Find(file.goals[static_cast<std::size_t>(stage - 1)]);
  if (!figures) return std::nullopt;
  return search::CurvePoint{figures->worst, figures->mean};
}

void WriteSection(std::ostream& out, std::int16_t stage, const search::Proposal& proposal, const std::string& holder) {
  out << "; " << proposal.pieces << " pieces, worst " << proposal.worst << ", mean " << std::fixed
      << std::setprecision(2) << proposal.mean << '\n';
  out << '[' << settings::StageSectionName(stage) << "]\n";
  for (int row = 1; row <= game::kBoardSize; ++row)
    out << settings::RowKey(row) << '=' << RowText(proposal.pattern, row) << '\n';
  // The starting best is one more than the worst case: a worst of 12 is written as 13.
  out << settings::kBestKey << '=' << proposal.worst + 1 << '\n';
  // An empty holder, as a ProposingFor without a file has, is written as kNoHolder.
  out << settings::kNameKey << '=' << (holder.empty() ? settings::kNoHolder : holder) << '\n';
}

}  // namespace

std::size_t WriteProposals(std::ostream& out, std::ostream& err, const search::Atlas& atlas, ProposeRequest request,
                           const ProposingFor& file) {
  // fits names the stage whose neighbours bound the search: fits 4 takes the curve points of
  // stages 3 and 5.
  if (request.fits)
    search::Narrow(request.filter, search::FitsBetween(PointOf(atlas, file, *request.fits - 1),
                                                       PointOf(atlas, file, *request.fits + 1)));
  // This is assigned after the narrowing, so any leaveOut already in the request's filter is
  // replaced by the file's classes.
  request.filter.leaveOut = search::ClassesOf(file.goals);
  const std::vector<search::Proposal> found = search::Propose(atlas, request.filter);
  std::vector<search::Proposal> shown = found;
  if (request.count) {
    std::mt19937 random(request.seed);
    shown = search::PickSome(found, *request.count, random);
  }
  // The count reported is of every match, even when the pick below shows fewer.
  err << "ringshift-stages: " << found.size() << (found.size() == 1 ? " pattern matches" : " patterns match");
  if (shown.size() < found.size()) err << "; " << shown.size() << " of them, picked by seed " << request.seed;
  err << '\n';
  // No more than a stage file can number.
  const std::size_t room = INT16_MAX - std::min<std::size_t>(file.goals.size(), INT16_MAX);
  if (shown.size() > room) shown.resize(room);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) out << '\n';
    // Numbering starts at goals.size() + 1; the resize above keeps this cast within int16_t.
    WriteSection(out, static_cast<std::int16_t>(file.goals.size() + i + 1), shown[i], file.holder);
  }
  return shown.size();
}

}  // namespace checker
