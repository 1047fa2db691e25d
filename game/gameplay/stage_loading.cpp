#include "gameplay/stage_loading.h"

#include "gameplay/board.h"

namespace game {
namespace {

constexpr int kMovesPerPass = 50;

// A board whose 25 cells are all alike is the same after any shift, so scrambling could never
// make it differ from its goal.
bool NoShiftCanChange(const CellGrid& cells) {
  for (int r = 1; r <= kBoardSize; ++r)
    for (int c = 1; c <= kBoardSize; ++c)
      if (cells(r, c) != cells(1, 1)) return false;
  return true;
}

void RandomMove(Form1Fields& f, runtime::Rnd& rnd) {
  // Whole parts are taken in double precision: in single precision 4 x r + 1 can round up to 5
  // for the largest r, which would name a move or a line that does not exist.
  const int kind = static_cast<int>(4.0 * rnd.Next() + 1.0);
  const auto line = static_cast<std::int16_t>(5.0 * rnd.Next() + 1.0);
  switch (kind) {
    case 1: ShiftRowRight(f, line); break;
    case 2: ShiftRowLeft(f, line); break;
    case 3: ShiftColumnUp(f, line); break;
    default: ShiftColumnDown(f, line); break;
  }
}

}  // namespace

std::int16_t SteppedStage(std::int16_t stageNo, std::int16_t delta, std::int16_t stageCount) {
  const int count = stageCount < 1 ? 1 : stageCount;
  const int zeroBased = ((stageNo - 1 + delta) % count + count) % count;
  return static_cast<std::int16_t>(zeroBased + 1);
}

std::vector<std::string_view> RowCharacters(std::string_view row) {
  // A character is a byte that does not continue a UTF-8 sequence, with the bytes that continue it.
  const auto continues = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; };
  std::vector<std::string_view> characters;
  std::size_t start = 0;
  while (start < row.size() && characters.size() < static_cast<std::size_t>(kBoardSize)) {
    std::size_t end = start + 1;
    while (end < row.size() && continues(row[end])) ++end;
    characters.push_back(row.substr(start, end - start));
    start = end;
  }
  return characters;
}

std::optional<int> CellNumber(std::string_view character) {
  if (character.size() != 1 || character[0] < '0' || character[0] > '9') return std::nullopt;
  return character[0] - '0';
}

std::int16_t GoalCellOf(std::string_view row, int column) {
  const std::vector<std::string_view> characters = RowCharacters(row);
  if (column < 1 || static_cast<std::size_t>(column) > characters.size()) return kFalse;
  const std::optional<int> number = CellNumber(characters[static_cast<std::size_t>(column) - 1]);
  return number.value_or(0) != 0 ? kTrue : kFalse;
}

CellGrid PatternOf(std::int16_t stage, const PatternRowReader& readRow) {
  CellGrid pattern;
  for (int r = 1; r <= kBoardSize; ++r) {
    const std::string row = readRow(stage, r);
    for (int c = 1; c <= kBoardSize; ++c) pattern(r, c) = GoalCellOf(row, c);
  }
  return pattern;
}

void LoadStage(Form1Fields& f, std::int16_t delta, runtime::Rnd& rnd, const PatternRowReader& readRow) {
  ResetBoard(f);
  f.StageNo = SteppedStage(f.StageNo, delta, f.StageCount);

  f.GoalCells = PatternOf(f.StageNo, readRow);
  f.BoardCells = f.GoalCells;

  if (NoShiftCanChange(f.GoalCells)) return;
  do {
    for (int i = 0; i < kMovesPerPass; ++i) RandomMove(f, rnd);
  } while (CheckSolved(f) == kTrue);
}

}  // namespace game
