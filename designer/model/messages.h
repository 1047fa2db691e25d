// What the designer tells the user about a stage file, in the words of its window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

namespace designer {

// Why the file cannot be opened, from the platform's reason (ERROR_FILE_NOT_FOUND, ...).
std::string CannotReadMessage(const std::string& file, DWORD error);
std::string NotAStageFileMessage(const std::string& file);
// The sections the game does not read as stages, which a save keeps.
std::string OtherSectionsNotice(const std::vector<std::string>& names);
// A save asked for before the worst cases its records follow were measured.
std::string NotMeasuredMessage();
// Sections of stages' names beyond the stage count, which the game does not read: stages 1 to the
// count are played, and these numbers are hidden.
std::string HiddenStagesNotice(int stageCount, const std::vector<int>& numbers);
// A stage count the game does not take as it is (below 1, beyond 32767), or one that reaches past
// the last stage that has a section, so that the stages after it are played empty.
std::string StoredCountNotice(std::int32_t stored, int played, int lastStageSection);
// The set now reaches hidden stages: a save writes its stages in their place.
std::string HiddenStagesReachedMessage(const std::vector<int>& numbers);
// Stages (numbers) whose lines, or lines elsewhere in the file, hold bytes that no character of the
// code page spells: the game reads "?" there, and a save keeps them as they are.
std::string StrayBytesNotice(const std::vector<int>& stages, bool elsewhere);
// A pattern no push can change (every cell empty, or every cell a goal cell): the game cannot
// scramble it. Every place that says so says this.
std::string CannotScrambleText();
// The stages (indices) the checker rejects, asked about before a save.
std::string UnplayableMessage(const std::vector<int>& stages);
// A record typed for stage `stage` (an index) that is no number of moves from 1 to mostMoves.
std::string RecordRangeMessage(int stage, int mostMoves);
// Why a save failed, from the platform's reason.
std::string CannotSaveMessage(const std::string& file, DWORD error);

}  // namespace designer
