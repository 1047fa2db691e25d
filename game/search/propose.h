// Stages proposed from the atlas: every class whose figures a designer asks for, and the few of
// them to show when there are many. The atlas holds each class once, by its side of at most twelve
// pieces; a class stands for its complement as well, so both sides are proposed: the class's
// canonical pattern, and the same pattern with pieces and empty cells swapped.
#pragma once

#include <climits>
#include <cstddef>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <unordered_set>
#include <vector>

#include "search/atlas.h"
#include "search/board_bits.h"

namespace search {

// From low to high, both included.
template <class Number>
struct Range {
  Number low;
  Number high;

  bool Holds(Number value) const { return low <= value && value <= high; }
  bool operator==(const Range&) const = default;
};

// The symmetries a pattern can have: it is its own image under a mirror (across a row, a column or
// a diagonal, moved round the board or not), a turn (by a quarter or a half, moved or not), or a
// move alone (the pattern repeats round the board). Swapping pieces with empty cells is no
// symmetry a pattern can have: a pattern of 25 cells never has as many pieces as empty cells.
enum class SymmetryKind { kAny, kMirror, kTurn, kMove };

struct SymmetryFilter {
  SymmetryKind kind = SymmetryKind::kAny;
  bool wanted = true;  // false: a pattern with a symmetry of this kind is refused

  bool operator==(const SymmetryFilter&) const = default;
};

// The symmetries of a pattern, as bits: 1 << SymmetryKind (kAny's bit: any of them).
unsigned SymmetriesOf(BoardBits pattern);
bool Passes(const SymmetryFilter& filter, unsigned symmetries);

// The ranges that ask for nothing.
inline constexpr Range<int> kAnyPieces{1, kCellCount - 1};
inline constexpr Range<int> kAnyWorst{0, INT_MAX};
inline constexpr Range<double> kAnyMean{0, std::numeric_limits<double>::infinity()};

// What a designer asks of a stage; every class that meets all of it is proposed.
struct ProposalFilter {
  Range<int> pieces = kAnyPieces;
  Range<int> worst = kAnyWorst;
  Range<double> mean = kAnyMean;
  std::optional<SymmetryFilter> symmetry;
  // Classes (ClassOf) not to propose: those the set has already. A class left out is left out on
  // both sides, since its complement plays alike.
  std::unordered_set<BoardBits> leaveOut;
};

struct Proposal {
  BoardBits pattern = 0;  // the canonical pattern, or its complement
  int pieces = 0;
  int worst = 0;
  double mean = 0;

  bool operator==(const Proposal&) const = default;
};

// Every class that meets the filter, on each side whose pieces it asks for, ordered by worst, mean,
// pieces and pattern: along the curve of a set that grows harder.
std::vector<Proposal> Propose(const Atlas& atlas, const ProposalFilter& filter);

// The classes of the patterns, for a filter's leaveOut; the empty and the full board have none.
std::unordered_set<BoardBits> ClassesOf(std::span<const BoardBits> patterns);

// A stage's place on a set's curve.
struct CurvePoint {
  int worst = 0;
  double mean = 0;
};

struct FitRanges {
  Range<int> worst;
  Range<double> mean;
};

// What fits at a place of a set, between the stages before and after it: a worst and a mean each
// between theirs, both ends included, whichever of the two is the harder. At an end of the set
// (one of them missing) it is what goes on past the other: up to the stage after it at the start,
// from the stage before it on at the end; with neither, anything.
FitRanges FitsBetween(std::optional<CurvePoint> before, std::optional<CurvePoint> after);

// The filter asking, besides, for what fits: each range what it and the fit's have in common.
void Narrow(ProposalFilter& filter, const FitRanges& fits);

// `count` of the proposals, each as likely as any other, in their order; all of them when there
// are no more. The same generator state picks the same ones on every system: only the generator's
// own numbers are used, no library distribution.
std::vector<Proposal> PickSome(std::span<const Proposal> proposals, std::size_t count, std::mt19937& random);

}  // namespace search
