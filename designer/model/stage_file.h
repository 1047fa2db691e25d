// A stage file split into its stages and everything around them, and written back in the game's
// format: [ringshift] with the stage count, the stage sections in order, then every other section
// as stored.
//
// The section the game reads for a stage is the first one of its name (names match without regard
// to letter case and the blanks at their ends), and so is the key it reads in it. Every other line
// is kept: a later section of the same name, a section beyond the stage count, a section of another
// name, a later key of the same name and every other key or comment. Such sections are written
// after the stages, in the order of the file, where the stages the designer writes come first and
// stay the ones the game reads. Blank lines and comments just before a section header go with that
// section, so the note above a stage moves with it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/stage.h"
#include "win32/profile.h"

namespace designer {

// A section the game does not read as a stage, kept as stored.
struct KeptSection {
  std::string name;
  std::vector<std::string> lines;  // its notes, header and body
  // The stage it would be, for the first section of a stage's name beyond the stage count: the
  // game reads it once the set has that many stages.
  std::optional<int> hiddenStage;
};

// Every line kept is held as its bytes as stored, so that a save writes it back as it was.
struct StageFile {
  std::vector<std::string> preamble;        // lines before the first section and its notes
  std::vector<std::string> countLeading;    // blank lines and comments before [ringshift]
  std::string countHeader = "[ringshift]";  // its header as stored
  std::vector<std::string> countOther;      // every line of [ringshift] but the stage count
  std::int32_t storedCount = 1;             // the stage count as stored, before the game bounds it
  int lastStageSection = 0;                 // the last stage up to the count that has a section
  std::vector<KeptSection> otherSections;   // in order
  std::vector<std::string> epilogue;        // blank lines and comments after the last section
  bool strayElsewhere = false;              // bytes no character spells, outside the stages
  std::vector<std::shared_ptr<const StoredStage>> stages;
};

// The stages 1 to the stage count of a file that holds one, read through the game's settings
// accesses, and the lines around them.
StageFile ReadStageFile(const profile::Snapshot& snapshot);

// Row 1 to 5 of a pattern as the designer writes it: five characters, "1" for a goal cell.
std::string RowText(search::BoardBits goal, int row);

// Row 1 to 5 of a stage as the game reads it: as stored, or as the designer writes a pattern it
// changed.
std::string RowAsRead(const Stage& stage, int row);

// The record a stage is written with when its stored one no longer holds.
struct RecordToWrite {
  std::int16_t best = 1;
  std::optional<std::string> nameLine;  // nothing: no name key
};

// Appends the lines of stage `number`: its notes, header, rows, record and other lines. A stage as
// stored keeps its lines; another is written as five rows of "0" and "1" and `record`. Lines are in
// the file's code page: those kept are the bytes as stored.
void AppendStage(std::vector<std::string>& lines, std::int16_t number, const Stage& stage,
                 const std::optional<RecordToWrite>& record);

// The whole file's bytes: frame's lines around the stages' lines, each line ended by CR LF. A hidden
// stage's section that the stage count now reaches is left out: the stage written in its place
// replaces it.
std::string FileText(const StageFile& frame, int stageCount, const std::vector<std::string>& stageLines);

// The line "name=" holding name so that the game reads it back as it is, in the file's code page;
// nothing for a name with a line break or a character the code page lacks.
std::optional<std::string> NameLine(const std::string& name);

}  // namespace designer
