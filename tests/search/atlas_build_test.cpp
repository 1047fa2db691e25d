/*
 * Tests BuildAtlas on the stage classes of up to three pieces. Tests cover a finished build,
 * builds stopped through a stop token, builds resumed from the side file that AtlasSideFile names,
 * and side files that are cut short or of another kind. Each test owns a TempFolder. Whole keeps
 * the bytes of one uninterrupted build for the whole run, and every resumed build must match them
 * byte for byte.
 */
#include "search/atlas_build.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stop_token>

#include "search/atlas.h"
#include "temp_folder.h"

namespace search {
namespace {

namespace fs = std::filesystem;

constexpr int kPieces = 3;

// Reads the whole file as raw bytes, so builds can be compared exactly.
std::string Bytes(const fs::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

class AtlasBuilding : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.Path() / "stages.atlas"; }
  // What a build that nothing interrupts writes.
  static const std::string& Whole() {
    // Built on first use in a folder of its own and kept as a function static, so every test
    // compares against the same uninterrupted build.
    static const std::string whole = [] {
      const TempFolder folder;
      EXPECT_TRUE(BuildAtlas(folder.Path() / "whole.atlas", {kPieces, 2, {}}));
      return Bytes(folder.Path() / "whole.atlas");
    }();
    return whole;
  }
  // A build stopped once it has measured `classes` classes; what it reported last.
  AtlasProgress Interrupted(std::size_t classes) const {
    std::stop_source stop;
    AtlasProgress last;
    const bool written = BuildAtlas(File(),
                                    {kPieces, 1,
                                     [&](const AtlasProgress& progress) {
                                       last = progress;
                                       // Only classes measured in this run count, not those taken
                                       // from the side file. After three are resumed,
                                       // Interrupted(3) therefore stops at 6 classes.
                                       if (progress.classes - progress.resumed >= classes) stop.request_stop();
                                     }},
                                    stop.get_token());
    // A stopped build must return false.
    EXPECT_FALSE(written);
    return last;
  }

 private:
  TempFolder folder_;
};

TEST_F(AtlasBuilding, WritesEveryClassOfItsPiecesAndNothingElse) {
  const Atlas atlas = Atlas::Parse(Whole(), "whole");
  EXPECT_EQ(atlas.MostPieces(), kPieces);
  EXPECT_EQ(atlas.ClassCount(), StageClasses(kPieces).size());
  for (std::size_t i = 0; i < atlas.ClassCount(); ++i)
    EXPECT_EQ(atlas.Class(i).layerSizes, MeasureDifficulty(atlas.Class(i).pattern, 0).layerSizes);
}

TEST_F(AtlasBuilding, AnInterruptedBuildGoesOnWhereItStopped) {
  const AtlasProgress first = Interrupted(4);
  EXPECT_EQ(first.classes, 4u);
  // After a stop the work lives only in the side file; the atlas itself is absent.
  EXPECT_FALSE(fs::exists(File()));
  ASSERT_TRUE(fs::exists(AtlasSideFile(File())));
  // An interruption while a class was being written leaves part of it.
  fs::resize_file(AtlasSideFile(File()), fs::file_size(AtlasSideFile(File())) - 2);
  // Cutting two bytes spoils the fourth class, so three are resumed and three more measured,
  // giving 6.
  const AtlasProgress second = Interrupted(3);
  EXPECT_EQ(second.resumed, 3u);
  EXPECT_EQ(second.classes, 6u);

  std::vector<AtlasProgress> reports;
  // Runs to the end from the six classes kept, reporting each step.
  ASSERT_TRUE(BuildAtlas(File(), {kPieces, 2, [&](const AtlasProgress& progress) { reports.push_back(progress); }}));
  EXPECT_EQ(Bytes(File()), Whole());
  // A finished build leaves no side file behind.
  EXPECT_FALSE(fs::exists(AtlasSideFile(File())));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front().resumed, 6u);
  EXPECT_EQ(reports.back().classes, reports.back().totalClasses);
  EXPECT_EQ(reports.back().arrangements, reports.back().totalArrangements);
}

TEST_F(AtlasBuilding, ASideFileCutInItsNameStartsAnew) {
  // A side file cut within its opening name is not refused: the build starts over and still writes
  // the reference bytes.
  std::ofstream(AtlasSideFile(File()), std::ios::binary) << "RSAT";
  ASSERT_TRUE(BuildAtlas(File(), {kPieces, 2, {}}));
  EXPECT_EQ(Bytes(File()), Whole());
}

TEST_F(AtlasBuilding, RefusesASideFileOfAnythingElse) {
  // A foreign text file and an 11-byte file that is not a side file are both refused. The side
  // file is left untouched and no atlas is written.
  for (const std::string& bytes : {std::string("[ringshift]\r\n"), std::string("RSATPRT1\x01\x01\x01", 11)}) {
    std::ofstream(AtlasSideFile(File()), std::ios::binary) << bytes;
    EXPECT_THROW(BuildAtlas(File(), {kPieces, 1, {}}), AtlasError) << bytes;
    EXPECT_EQ(Bytes(AtlasSideFile(File())), bytes);
    EXPECT_FALSE(fs::exists(File()));
  }
}

}  // namespace
}  // namespace search
