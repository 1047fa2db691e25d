// atlas_figures ATLAS: what an atlas says of each piece count, as two data blocks for the plot in
// the README (atlas_figures.gp). The first block counts the classes of each piece count by their
// worst; the second gives the spread of the classes' means (least, quartiles, most). A piece count
// and its complement are the same classes, so both get the same lines.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <vector>

#include "search/atlas.h"
#include "search/stage_classes.h"

namespace {

struct PieceCountFigures {
  std::map<int, std::size_t> classesOfWorst;
  std::vector<double> means;
};

double Quantile(const std::vector<double>& sorted, double share) {
  const double at = share * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

// The piece counts 1 to 24 in order, each with the figures of the classes that stand for it.
std::vector<std::pair<int, const PieceCountFigures*>> BothSides(const std::vector<PieceCountFigures>& ofPieces) {
  std::vector<std::pair<int, const PieceCountFigures*>> sides;
  for (int pieces = 1; pieces < search::kCellCount; ++pieces) {
    const int held = std::min(pieces, search::kCellCount - pieces);
    sides.emplace_back(pieces, &ofPieces[static_cast<std::size_t>(held)]);
  }
  return sides;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: atlas_figures ATLAS\n";
    return 2;
  }
  try {
    const search::Atlas atlas = search::Atlas::Load(argv[1]);
    if (atlas.MostPieces() < search::kMostClassPieces) throw search::AtlasError("the atlas does not hold every class");
    std::vector<PieceCountFigures> ofPieces(static_cast<std::size_t>(atlas.MostPieces()) + 1);
    for (std::size_t i = 0; i < atlas.ClassCount(); ++i) {
      const search::ClassFigures figures = atlas.Class(i);
      const search::Difficulty difficulty = search::FiguresOf(figures.layerSizes);
      PieceCountFigures& of = ofPieces[static_cast<std::size_t>(std::popcount(figures.pattern))];
      ++of.classesOfWorst[difficulty.worst];
      of.means.push_back(difficulty.mean);
    }
    for (PieceCountFigures& of : ofPieces) std::ranges::sort(of.means);

    std::printf("# pieces worst classes\n");
    for (const auto& [pieces, of] : BothSides(ofPieces))
      for (const auto& [worst, classes] : of->classesOfWorst) std::printf("%d %d %zu\n", pieces, worst, classes);
    std::printf("\n\n# pieces least first-quartile median third-quartile most (of the classes' means)\n");
    for (const auto& [pieces, of] : BothSides(ofPieces))
      std::printf("%d %.3f %.3f %.3f %.3f %.3f\n", pieces, of->means.front(), Quantile(of->means, 0.25),
                  Quantile(of->means, 0.5), Quantile(of->means, 0.75), of->means.back());
  } catch (const std::exception& error) {
    std::cerr << "atlas_figures: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
