#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "search/shipped_atlas.h"
#include "search/stage_classes.h"
#include "temp_folder.h"

namespace search {
namespace {

// The first file there is read; one that is missing is passed over, and one that cannot be read
// gives no atlas and says why, naming it, even with a good one after it.
TEST(ShippedAtlas, TheFirstFileThereIsReadAndAProblemNamesIt) {
  const TempFolder folder;
  const std::filesystem::path good = folder.Path() / "good.atlas";
  const std::filesystem::path damaged = folder.Path() / "damaged.atlas";
  const std::filesystem::path missing = folder.Path() / "missing.atlas";
  std::vector<ClassFigures> classes;
  for (const BoardBits pattern : StageClasses(1))
    classes.push_back({pattern, MeasureDifficulty(pattern, 0).layerSizes});
  ReplaceAtlasFile(good, AtlasBytes(1, classes));
  std::ofstream(damaged) << "[ringshift]\n";
  const struct {
    std::vector<std::filesystem::path> candidates;
    bool found;
    std::string problem;  // what it starts with
  } kCases[] = {
      {{}, false, ""},
      {{missing}, false, ""},
      {{missing, good}, true, ""},
      {{good, damaged}, true, ""},
      {{damaged, good}, false, damaged.string() + ": not an atlas"},
      {{folder.Path(), good}, false, folder.Path().string() + ": cannot be read"},
  };
  for (const auto& c : kCases) {
    const FoundAtlas found = LoadFirstAtlas(c.candidates);
    const std::string named = c.candidates.empty() ? "none" : c.candidates.front().filename().string();
    EXPECT_EQ(found.atlas ? found.atlas->ClassCount() : 0, c.found ? classes.size() : 0) << named;
    EXPECT_EQ(found.problem.substr(0, c.problem.size()), c.problem) << named;
    EXPECT_EQ(found.problem.empty(), c.problem.empty()) << named << ": " << found.problem;
  }
}

}  // namespace
}  // namespace search
