// The report for a program: one JSON object with the file, the stage count and one object per stage.
#include <cstdio>
#include <string>

#include "checker/stage_report_output.h"
#include "gameplay/board_text.h"

namespace checker {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') {
      quoted += '\\';
      quoted += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char escape[8];
      // In this branch ch is 0 to 31, so the cast never yields more than four hex digits.
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
      quoted += escape;
    } else {
      quoted += ch;
    }
  }
  return quoted + '"';
}

// The five rows of a grid's text form.
std::string RowArray(const game::CellGrid& grid) {
  const std::string text = game::GridText(grid);
  std::string array = "[";
  // Each row of the grid text is kBoardSize characters followed by one separator, so rows start
  // kBoardSize + 1 apart.
  for (std::size_t start = 0; start < text.size(); start += game::kBoardSize + 1)
    array += (start == 0 ? "" : ", ") + Quoted(text.substr(start, game::kBoardSize));
  return array + "]";
}

std::string RowFindings(const std::vector<RowFinding>& findings) {
  std::string array = "[";
  for (const RowFinding& finding : findings) {
    // array holds only "[" until the first finding is added, so every later finding is preceded by
    // a comma.
    if (array.size() > 1) array += ", ";
    array += "{\"row\": " + std::to_string(finding.row) +
             ", \"stored\": " + (finding.stored ? Quoted(*finding.stored) : "null") + ", \"problems\": [";
    for (std::size_t i = 0; i < finding.problems.size(); ++i)
      array += (i == 0 ? "" : ", ") + Quoted(ProblemName(finding.problems[i]));
    array += "]}";
  }
  return array + "]";
}

void WriteStage(std::ostream& out, const StageReport& report) {
  char mean[32];
  // snprintf fixes the mean at four decimals without changing the stream's format flags.
  std::snprintf(mean, sizeof mean, "%.4f", report.difficulty.mean);
  const auto flag = [](bool value) { return value ? "true" : "false"; };
  // clear_count carries the stored record's best, and dealt_shortest is 0 when no shortest clear
  // was measured.
  out << "    {\"stage\": " << report.stage << ", \"pattern\": " << RowArray(report.pattern)
      << ", \"pieces\": " << report.pieces << ", \"arrangements\": " << report.difficulty.arrangements
      << ", \"scramblable\": " << flag(report.scramblable) << ", \"row_problems\": " << RowFindings(report.rowFindings)
      << ", \"playable\": " << flag(report.Playable()) << ", \"worst\": " << report.difficulty.worst
      << ", \"mean\": " << mean << ", \"dealt\": " << RowArray(report.dealt)
      << ", \"dealt_shortest\": " << report.DealtShortest() << ", \"clear_count\": " << report.record.best
      << ", \"name\": " << Quoted(report.record.name) << ", \"record_beatable\": " << flag(report.RecordBeatable())
      << ", \"same_as\": " << (report.sameAs ? std::to_string(*report.sameAs) : "null") << "}";
}

}  // namespace

void WriteJson(std::ostream& out, std::string_view file, std::int16_t stageCount,
               const std::vector<StageReport>& reports) {
  out << "{\n  \"file\": " << Quoted(file) << ",\n  \"stage_count\": " << stageCount << ",\n  \"stages\": [\n";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    WriteStage(out, reports[i]);
    // The last stage has no trailing comma, which keeps the array valid JSON.
    out << (i + 1 < reports.size() ? ",\n" : "\n");
  }
  out << "  ]\n}\n";
}

}  // namespace checker
