// Moving to another stage: the stage step, the pattern rows handed in by the caller, and the
// scramble. Drawing the new stage is the caller's last step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/form1_fields.h"
#include "runtime/rnd.h"

namespace game {

// StageNo + delta brought into 1 to stageCount, whatever the size of the step.
std::int16_t SteppedStage(std::int16_t stageNo, std::int16_t delta, std::int16_t stageCount);

// The first five characters of a stored pattern row, one for each column from column 1; fewer when
// the row is shorter. A character is one character of the settings file's code page, one or two
// bytes there, and arrives here as one UTF-8 sequence.
std::vector<std::string_view> RowCharacters(std::string_view row);

// The number a row character gives: 0 to 9 for a decimal digit, nothing for any other character.
std::optional<int> CellNumber(std::string_view character);

// -1 when column 1 to 5 of a stored row gives a number other than 0, a goal cell; anything else, a
// missing character included, is an empty cell.
std::int16_t GoalCellOf(std::string_view row, int column);

// Row 1 to 5 of a stage's goal pattern as stored; the game reads them from its settings file.
using PatternRowReader = std::function<std::string(std::int16_t stage, int row)>;

// A stage's goal pattern from its rows 1 to 5, read in order.
CellGrid PatternOf(std::int16_t stage, const PatternRowReader& readRow);

// Resets the board, steps StageNo by delta, reads the stage's pattern rows 1 to 5 in order and
// scrambles the pieces until the board differs from the goal. A pattern that no shift can change
// is left as it is.
void LoadStage(Form1Fields& f, std::int16_t delta, runtime::Rnd& rnd, const PatternRowReader& readRow);

}  // namespace game
