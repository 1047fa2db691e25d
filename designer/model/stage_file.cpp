/*
 * Splits a stage file into a preamble, sections with their leading notes, and an epilogue. It
 * reads stages 1 to the stage count through the settings reads and keeps every line's stored
 * bytes. [ringshift] and each stage claim the first block of their folded name, and the rest
 * become KeptSections in file order. AppendStage, FileText and NameLine build the lines back, each
 * ended by CR LF.
 */
#include "model/stage_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "gameplay/stage_loading.h"

namespace designer {
namespace {

using Kind = profile::ProfileLine::Kind;
using Lines = std::vector<const profile::ProfileLine*>;

// Names match as the reads match them: the blanks at their ends are already gone, and ASCII
// letters count without their case.
std::string Folded(std::string_view name) {
  // Only ASCII A to Z are lowered, and every other byte is kept, e.g. "RingShift" folds to
  // "ringshift".
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// The lines as stored, to be written back byte for byte.
std::vector<std::string> Texts(const Lines& lines) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const profile::ProfileLine* line : lines) texts.push_back(line->bytes);
  return texts;
}

// Whether a line holds bytes that no character of the code page spells, which reads see as "?".
bool Stray(const Lines& lines) {
  // A line counts as stray when re-encoding its decoded text does not give back its stored bytes.
  return std::ranges::any_of(
      lines, [](const profile::ProfileLine* line) { return profile::EncodeText(line->text) != line->bytes; });
}

// Takes the blank lines and comments at the end of lines away: they lead to what follows.
Lines TakeTrailingNotes(Lines& lines) {
  std::size_t keep = lines.size();
  while (keep > 0 && lines[keep - 1]->kind == Kind::kBlankOrComment) --keep;
  Lines notes(lines.begin() + static_cast<std::ptrdiff_t>(keep), lines.end());
  lines.resize(keep);
  return notes;
}

struct Block {
  Lines leading;
  const profile::ProfileLine* header = nullptr;
  Lines body;
};

// The first key line of each of names in body, by name; the other lines in order.
std::vector<std::string> TakeKeys(const Lines& body, const std::vector<std::string>& names,
                                  std::vector<std::optional<std::string>>& found) {
  // Names are compared with the folded key name, so only lower-case names in names can match.
  found.assign(names.size(), std::nullopt);
  std::vector<std::string> others;
  for (const profile::ProfileLine* line : body) {
    bool taken = false;
    if (line->kind == Kind::kKey) {
      const std::string name = Folded(line->name);
      for (std::size_t i = 0; i < names.size() && !taken; ++i) {
        // Only the first key of each name is taken, and a later duplicate falls to others, like
        // the key the reads find.
        if (name == names[i] && !found[i]) {
          found[i] = line->bytes;
          taken = true;
        }
      }
    }
    if (!taken) others.push_back(line->bytes);
  }
  return others;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

std::shared_ptr<const StoredStage> ReadStage(const settings::Source& source, std::int16_t number, const Block* block) {
  auto stage = std::make_shared<StoredStage>();
  // The rows, record and goal come from the settings reads, so they are filled even for a stage
  // with no block of its own.
  for (int row = 1; row <= kRows; ++row)
    stage->rows[static_cast<std::size_t>(row - 1)] = settings::FindPatternRow(source, number, row);
  stage->record = settings::ReadStageRecord(number, source);
  stage->goal = search::BitsOf(game::PatternOf(number, [&](std::int16_t, int row) {
    return stage->rows[static_cast<std::size_t>(row - 1)].value_or(settings::kMissingRow);
  }));
  if (block == nullptr) return stage;
  stage->leading = Texts(block->leading);
  stage->strayBytes = Stray(block->leading) || Stray({block->header}) || Stray(block->body);
  std::vector<std::string> keys;
  // Keys are ordered rows 1 to 5, then best, then name, so found[kRows] is the best line and
  // found[kRows + 1] the name line.
  for (int row = 1; row <= kRows; ++row) keys.push_back(settings::RowKey(row));
  keys.emplace_back(settings::kBestKey);
  keys.emplace_back(settings::kNameKey);
  std::vector<std::optional<std::string>> found;
  stage->otherLines = TakeKeys(block->body, keys, found);
  for (std::size_t row = 0; row < kRows; ++row) stage->rowLines[row] = found[row];
  stage->countLine = found[kRows];
  stage->nameLine = found[kRows + 1];
  return stage;
}

// The stage a section of this name (folded) is read as, if any.
std::optional<int> StageNumberOf(const std::string& folded) {
  constexpr std::size_t kMostDigits = 5;
  // For an all-digit name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole name
  // counts as digits. A name ending in no digit gives digits == size and is rejected.
  const std::size_t digits = folded.find_last_not_of("0123456789") + 1;
  // Names with more than five digits are rejected before stoi, so the number always fits an int.
  if (digits >= folded.size() || folded.size() - digits > kMostDigits) return std::nullopt;
  const int number = std::stoi(folded.substr(digits));
  // 0 and numbers above INT16_MAX name no stage, e.g. 40000 is rejected.
  if (number < 1 || number > INT16_MAX) return std::nullopt;
  // Other names, and numbers spelt otherwise ("puzzle_no.04"), are no stage's.
  if (Folded(settings::StageSectionName(static_cast<std::int16_t>(number))) != folded) return std::nullopt;
  return number;
}

}  // namespace

std::string RowText(search::BoardBits goal, int row) {
  std::string text;
  for (int column = 1; column <= game::kBoardSize; ++column)
    text.push_back((goal & CellBit(row, column)) != 0 ? '1' : '0');
  return text;
}

std::string RowAsRead(const Stage& stage, int row) {
  // A changed or added stage is shown as the designer would write it, and an unchanged one as the
  // file's row, with a missing row read as kMissingRow.
  if (!stage.AsStored()) return RowText(stage.goal, row);
  return stage.stored->rows[static_cast<std::size_t>(row - 1)].value_or(settings::kMissingRow);
}

StageFile ReadStageFile(const profile::Snapshot& snapshot) {
  const std::vector<profile::ProfileLine> lines = snapshot.Lines();
  Lines preamble;
  std::vector<Block> blocks;
  for (const profile::ProfileLine& line : lines) {
    // Lines before the first header go to the preamble, and later ones to the body of the last
    // block.
    Lines& current = blocks.empty() ? preamble : blocks.back().body;
    if (line.kind == Kind::kSection) {
      // The notes at the end of the previous part move to the new section as its leading lines.
      Lines leading = TakeTrailingNotes(current);
      blocks.push_back({std::move(leading), &line, {}});
    } else {
      current.push_back(&line);
    }
  }
  StageFile file;
  const Lines epilogue = TakeTrailingNotes(blocks.empty() ? preamble : blocks.back().body);
  file.epilogue = Texts(epilogue);
  file.preamble = Texts(preamble);
  file.strayElsewhere = Stray(preamble) || Stray(epilogue);

  std::unordered_map<std::string, std::size_t> first;  // the block the reads find for each name
  // try_emplace keeps only the first block of each folded name, the one the reads find.
  for (std::size_t i = 0; i < blocks.size(); ++i) first.try_emplace(Folded(blocks[i].header->name), i);
  std::vector<bool> taken(blocks.size(), false);
  const auto take = [&](const std::string& name) -> const Block* {
    const auto found = first.find(name);
    if (found == first.end()) return nullptr;
    taken[found->second] = true;
    return &blocks[found->second];
  };

  if (const Block* count = take(settings::kCountSection)) {
    file.countLeading = Texts(count->leading);
    file.countHeader = count->header->bytes;
    std::vector<std::optional<std::string>> found;
    // The stage count line is left out of countOther, because FileText writes a fresh one.
    file.countOther = TakeKeys(count->body, {settings::kCountKey}, found);
    file.strayElsewhere = Stray(count->leading) || Stray({count->header}) || Stray(count->body);
  }
  const settings::Source source(snapshot);
  const std::int16_t stageCount = settings::ReadStageCount(source);
  file.storedCount = settings::StoredStageCount(source);
  file.stages.reserve(static_cast<std::size_t>(stageCount));
  for (int number = 1; number <= stageCount; ++number) {
    const auto stage = static_cast<std::int16_t>(number);
    const Block* block = take(settings::StageSectionName(stage));
    if (block != nullptr) file.lastStageSection = number;
    file.stages.push_back(ReadStage(source, stage, block));
  }

  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (taken[i]) continue;
    file.strayElsewhere =
        file.strayElsewhere || Stray(blocks[i].leading) || Stray({blocks[i].header}) || Stray(blocks[i].body);
    KeptSection kept{blocks[i].header->name, Texts(blocks[i].leading), std::nullopt};
    kept.lines.push_back(blocks[i].header->text);
    Append(kept.lines, Texts(blocks[i].body));
    // Only the first block of a name can be a hidden stage, and a later duplicate stays an
    // ordinary kept section.
    if (first.at(Folded(kept.name)) == i) kept.hiddenStage = StageNumberOf(Folded(kept.name));
    file.otherSections.push_back(std::move(kept));
  }
  return file;
}

void AppendStage(std::vector<std::string>& lines, std::int16_t number, const Stage& stage,
                 const std::optional<RecordToWrite>& record) {
  const StoredStage* stored = stage.stored.get();
  if (stored != nullptr)
    Append(lines, stored->leading);
  else
    lines.emplace_back();  // a blank line sets a new stage apart from the one before
  lines.push_back("[" + settings::StageSectionName(number) + "]");
  for (int row = 1; row <= kRows; ++row) {
    // A changed pattern is written as five fresh rows. An unchanged one writes its stored row
    // lines and skips rows the file lacked.
    if (!stage.AsStored())
      lines.push_back(settings::RowKey(row) + "=" + RowText(stage.goal, row));
    else if (const auto& line = stored->rowLines[static_cast<std::size_t>(row - 1)])
      lines.push_back(*line);
  }
  // A given record replaces both the stored count and name lines. With no record, a stored stage
  // keeps them and an added stage writes neither.
  if (record) {
    lines.push_back(std::string(settings::kBestKey) + "=" + std::to_string(record->best));
    if (record->nameLine) lines.push_back(*record->nameLine);
  } else if (stored != nullptr) {
    if (stored->countLine) lines.push_back(*stored->countLine);
    if (stored->nameLine) lines.push_back(*stored->nameLine);
  }
  if (stored != nullptr) Append(lines, stored->otherLines);
}

std::string FileText(const StageFile& frame, int stageCount, const std::vector<std::string>& stageLines) {
  std::string text;
  const auto add = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) text.append(line).append("\r\n");
  };
  add(frame.preamble);
  add(frame.countLeading);
  // The count line is always written from stageCount.
  add({frame.countHeader, std::string(settings::kCountKey) + "=" + std::to_string(stageCount)});
  add(frame.countOther);
  add(stageLines);
  for (const KeptSection& section : frame.otherSections)
    if (!section.hiddenStage || *section.hiddenStage > stageCount) add(section.lines);
  add(frame.epilogue);
  return text;
}

std::optional<std::string> NameLine(const std::string& name) {
  // A name SpellValue cannot spell gives no line, and a failed encoding of the spelt line gives
  // nothing too.
  const std::optional<std::string> spelt = profile::SpellValue(name);
  if (!spelt) return std::nullopt;
  return profile::EncodeText(std::string(settings::kNameKey) + "=" + *spelt);
}

}  // namespace designer
