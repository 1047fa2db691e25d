/*
 * Turns atlas classes into stage proposals and helps a designer narrow and sample them. Propose
 * tests each class's pieces, worst, mean, leave-out set and optional symmetry filter, on both its
 * side and its complement. FitsBetween and Narrow tighten a filter to a place on a set's curve.
 * PickSome then draws an even random subset that keeps the proposals' order.
 */
#include "search/propose.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>

#include "search/pattern_symmetry.h"
#include "search/stage_classes.h"

namespace search {
namespace {

constexpr unsigned Bit(SymmetryKind kind) { return 1u << static_cast<unsigned>(kind); }

// Of the turns and mirrors, image 0 is the pattern itself; each next image is one more reflection,
// so the odd ones are mirrors and the even ones turns.
SymmetryKind KindOfImage(int image) {
  // Image 0 counts here only with a nonzero move, so it means the pattern repeats round the board.
  if (image == 0) return SymmetryKind::kMove;
  return image % 2 == 1 ? SymmetryKind::kMirror : SymmetryKind::kTurn;
}

// A whole number below `bound` from the generator's 32-bit numbers, each as likely: the numbers
// below 2^32 mod bound are drawn again.
std::uint32_t Below(std::uint32_t bound, std::mt19937& random) {
  // (0 - bound) % bound is 2^32 mod bound. For example, bound 3 gives 1, so only 0 is redrawn and
  // the 4294967295 values left split evenly into three.
  const std::uint32_t uneven = (0u - bound) % bound;
  std::uint32_t drawn = 0;
  do drawn = static_cast<std::uint32_t>(random());
  while (drawn < uneven);
  // bound must be nonzero; PickSome passes the count left, which is at least 1.
  return drawn % bound;
}

}  // namespace

unsigned SymmetriesOf(BoardBits pattern) {
  unsigned found = 0;
  for (int image = 0; image < kTurnsAndMirrors; ++image) {
    const BoardBits turned = TurnedOrMirrored(pattern, image);
    for (int down = 0; down < game::kBoardSize; ++down)
      for (int right = 0; right < game::kBoardSize; ++right)
        if ((image != 0 || right != 0 || down != 0) && Moved(turned, right, down) == pattern)
          found |= Bit(KindOfImage(image));
  }
  // kAny's bit is set only when some other symmetry was found.
  return found == 0 ? 0 : found | Bit(SymmetryKind::kAny);
}

bool Passes(const SymmetryFilter& filter, unsigned symmetries) {
  // With wanted false, a pattern passes only when it lacks that kind.
  return ((symmetries & Bit(filter.kind)) != 0) == filter.wanted;
}

std::vector<Proposal> Propose(const Atlas& atlas, const ProposalFilter& filter) {
  std::vector<Proposal> found;
  for (std::size_t i = 0; i < atlas.ClassCount(); ++i) {
    const ClassFigures figures = atlas.Class(i);
    const int pieces = std::popcount(figures.pattern);
    const bool fewer = filter.pieces.Holds(pieces);
    // Both sides are tested: a class of 8 pieces is also offered as its 17-piece complement.
    const bool more = filter.pieces.Holds(kCellCount - pieces);
    // The worst is the number of layers minus one: five layers give a worst of 4.
    if ((!fewer && !more) || !filter.worst.Holds(static_cast<int>(figures.layerSizes.size()) - 1)) continue;
    const Difficulty difficulty = FiguresOf(figures.layerSizes);
    if (!filter.mean.Holds(difficulty.mean) || filter.leaveOut.contains(figures.pattern)) continue;
    if (filter.symmetry && !Passes(*filter.symmetry, SymmetriesOf(figures.pattern))) continue;
    if (fewer) found.push_back({figures.pattern, pieces, difficulty.worst, difficulty.mean});
    if (more) found.push_back({~figures.pattern & kAllCells, kCellCount - pieces, difficulty.worst, difficulty.mean});
  }
  // Sorting is ascending, by worst first, then mean, pieces and pattern.
  std::ranges::sort(found, {}, [](const Proposal& p) { return std::tie(p.worst, p.mean, p.pieces, p.pattern); });
  return found;
}

std::unordered_set<BoardBits> ClassesOf(std::span<const BoardBits> patterns) {
  std::unordered_set<BoardBits> classes;
  for (const BoardBits pattern : patterns)
    if (const BoardBits key = ClassOf(pattern); key != 0) classes.insert(key);
  return classes;
}

FitRanges FitsBetween(std::optional<CurvePoint> before, std::optional<CurvePoint> after) {
  if (before && after)
    return {{std::min(before->worst, after->worst), std::max(before->worst, after->worst)},
            {std::min(before->mean, after->mean), std::max(before->mean, after->mean)}};
  if (after) return {{kAnyWorst.low, after->worst}, {kAnyMean.low, after->mean}};
  if (before) return {{before->worst, kAnyWorst.high}, {before->mean, kAnyMean.high}};
  return {kAnyWorst, kAnyMean};
}

void Narrow(ProposalFilter& filter, const FitRanges& fits) {
  const auto narrowed = [](auto& range, const auto& fit) {
    // When the two ranges do not overlap, low ends up above high and nothing passes.
    range = {std::max(range.low, fit.low), std::min(range.high, fit.high)};
  };
  narrowed(filter.worst, fits.worst);
  narrowed(filter.mean, fits.mean);
}

std::vector<Proposal> PickSome(std::span<const Proposal> proposals, std::size_t count, std::mt19937& random) {
  // Each in turn is taken with the chance that what is still wanted has among what is left.
  std::vector<Proposal> picked;
  std::size_t wanted = std::min(count, proposals.size());
  picked.reserve(wanted);
  for (std::size_t i = 0; i < proposals.size() && wanted > 0; ++i)
    if (Below(static_cast<std::uint32_t>(proposals.size() - i), random) < wanted) {
      picked.push_back(proposals[i]);
      --wanted;
    }
  return picked;
}

}  // namespace search
