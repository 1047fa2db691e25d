// The stage checker's report, as text for a person or as JSON for a program, and its errors.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "checker/stage_check.h"

namespace checker {

// The name of a row problem as the reports write it: "missing", "short", "non-digit".
std::string_view ProblemName(RowProblem problem);

void WriteText(std::ostream& out, std::string_view file, std::int16_t stageCount,
               const std::vector<StageReport>& reports);
void WriteJson(std::ostream& out, std::string_view file, std::int16_t stageCount,
               const std::vector<StageReport>& reports);

// One line for every reason a stage cannot be played, naming the stage and the row.
void WriteErrors(std::ostream& err, std::string_view file, const std::vector<StageReport>& reports);

}  // namespace checker
