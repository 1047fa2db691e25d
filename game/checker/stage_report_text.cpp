// The report for a person: each stage's pattern beside its dealt scramble, its figures, and what
// is wrong with it.
#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>

#include "checker/stage_report_output.h"
#include "gameplay/board_text.h"

namespace checker {
namespace {

constexpr std::string_view kIndent = "  ";
// What the report and the errors say of a pattern no push can change.
constexpr std::string_view kCannotScramble = "cannot be scrambled, every cell is alike";

// Splits the text at newlines; a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteBoards(std::ostream& out, const StageReport& report) {
  const std::vector<std::string> pattern = Lines(game::GridText(report.pattern));
  const std::vector<std::string> dealt = Lines(game::GridText(report.dealt));
  out << kIndent << "pattern  dealt\n";
  // Rows are paired by index, and the dealt grid is taken to have as many lines as the pattern.
  for (std::size_t i = 0; i < pattern.size(); ++i) out << kIndent << pattern[i] << "    " << dealt[i] << '\n';
}

void WriteRowProblems(std::ostream& out, const RowFinding& finding) {
  out << "row " << finding.row;
  // A missing row prints only its number before its problems.
  if (finding.stored) out << " \"" << *finding.stored << '"';
  for (std::size_t i = 0; i < finding.problems.size(); ++i)
    out << (i == 0 ? ": " : ", ") << ProblemName(finding.problems[i]);
}

void WriteStage(std::ostream& out, const StageReport& report) {
  out << "stage " << report.stage << ": " << report.pieces << " pieces, " << report.difficulty.arrangements
      << " arrangements\n";
  WriteBoards(out, report);
  out << kIndent << "difficulty: worst " << report.difficulty.worst << " pushes, mean " << std::fixed
      << std::setprecision(2) << report.difficulty.mean << '\n';
  out << kIndent << "dealt scramble: " << report.DealtShortest() << " pushes at best\n";
  out << kIndent << "record: " << report.record.best << " by " << report.record.name << '\n';
  for (const RowFinding& finding : report.rowFindings) {
    out << kIndent << "error: ";
    WriteRowProblems(out, finding);
    out << '\n';
  }
  // Row errors come first, then the scramble error, then the two warnings.
  if (!report.scramblable) out << kIndent << "error: " << kCannotScramble << '\n';
  // DealtShortest is 0 when no clear was measured, and that 0 is what this warning then prints.
  if (!report.RecordBeatable())
    out << kIndent << "warning: the record cannot be beaten, a perfect clear of the dealt scramble takes "
        << report.DealtShortest() << " moves\n";
  if (report.sameAs)
    out << kIndent << "warning: the same puzzle as stage " << *report.sameAs << ", turned, mirrored or moved\n";
}

}  // namespace

void WriteText(std::ostream& out, std::string_view file, std::int16_t stageCount,
               const std::vector<StageReport>& reports) {
  out << file << ": " << stageCount << " stages\n";
  for (const StageReport& report : reports) {
    out << '\n';
    WriteStage(out, report);
  }
  // Playable needs a scramble and no row problems, while RecordBeatable is counted on its own, so
  // the two counts can differ.
  const auto playable = std::ranges::count_if(reports, &StageReport::Playable);
  const auto beatable = std::ranges::count_if(reports, &StageReport::RecordBeatable);
  const char* const stages = reports.size() == 1 ? " stage" : " stages";
  out << '\n'
      << reports.size() << stages << " checked: " << playable << " can be played, " << beatable
      << " starting records can be beaten\n";
}

// Only the two kinds of error are written here, each line led by the file and the stage; the
// warnings stay in the report.
void WriteErrors(std::ostream& err, std::string_view file, const std::vector<StageReport>& reports) {
  for (const StageReport& report : reports) {
    for (const RowFinding& finding : report.rowFindings) {
      err << file << ": stage " << report.stage << ", ";
      WriteRowProblems(err, finding);
      err << '\n';
    }
    if (!report.scramblable) err << file << ": stage " << report.stage << ": " << kCannotScramble << '\n';
  }
}

// NotDigits breaks out of the switch, so it and any value not named above read as "non-digit".
std::string_view ProblemName(RowProblem problem) {
  switch (problem) {
    case RowProblem::Missing: return "missing";
    case RowProblem::Short: return "short";
    case RowProblem::Long: return "long";
    case RowProblem::NotDigits: break;
  }
  return "non-digit";
}

}  // namespace checker
