/*
 * Tests the atlas format. AtlasBytes writes measured class figures, Atlas::Parse reads them back
 * in ascending order and checks them, and Find answers for any turn, mirror, move or complement of
 * a held class. Parse and Load must throw AtlasError, prefixed with the source's name, for bytes
 * that are cut, extended, damaged or inconsistent. ReplaceAtlasFile must replace a file whole and
 * leave nothing else in its folder.
 */
#include "search/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <random>

#include "search/pattern_symmetry.h"
#include "search/stage_classes.h"
#include "temp_folder.h"

namespace search {
namespace {

// The classes of one and two pieces, measured.
std::vector<ClassFigures> SmallClasses() {
  std::vector<ClassFigures> classes;
  // Each class's layer sizes come from a full measure, the figures the atlas must reproduce.
  for (const BoardBits pattern : StageClasses(2))
    classes.push_back({pattern, MeasureDifficulty(pattern, 0).layerSizes});
  return classes;
}

// An atlas answer must equal a search in every figure, yet leave from empty, since the atlas holds
// no start position.
void ExpectSameFigures(const Difficulty& found, const Difficulty& measured) {
  EXPECT_EQ(found.layerSizes, measured.layerSizes);
  EXPECT_EQ(found.arrangements, measured.arrangements);
  EXPECT_EQ(found.worst, measured.worst);
  EXPECT_EQ(found.mean, measured.mean);
  EXPECT_FALSE(found.from);
}

TEST(Atlas, ReadsBackTheClassesItWasWrittenWith) {
  const std::vector<ClassFigures> classes = SmallClasses();
  // Written in any order, read in ascending order.
  std::vector<ClassFigures> shuffled = classes;
  std::ranges::reverse(shuffled);
  const Atlas atlas = Atlas::Parse(AtlasBytes(2, shuffled), "small");
  EXPECT_EQ(atlas.MostPieces(), 2);
  ASSERT_EQ(atlas.ClassCount(), classes.size());
  for (std::size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(atlas.Class(i), classes[i]);
}

TEST(Atlas, FindsTheFiguresOfEveryImageAndComplementOfItsClasses) {
  const Atlas atlas = Atlas::Parse(AtlasBytes(2, SmallClasses()), "small");
  std::mt19937 random(3);
  // A single cell, two neighbours, two separated cells, and two near-full boards that are
  // complements of a two-piece and a one-piece class.
  for (const BoardBits pattern : {BoardBits{1} << 12, BoardBits{0b11} << 7, BoardBits{0x41} << 3,
                                  ~(BoardBits{0x1001} << 5) & kAllCells, kAllCells ^ 1}) {
    for (int image = 0; image < kTurnsAndMirrors; ++image) {
      // Each image is passed through Moved with random steps of 0 to 4. The seed is fixed so
      // failures repeat.
      const BoardBits turned =
          Moved(TurnedOrMirrored(pattern, image), static_cast<int>(random() % 5), static_cast<int>(random() % 5));
      const std::optional<Difficulty> found = atlas.Find(turned);
      ASSERT_TRUE(found) << turned;
      ExpectSameFigures(*found, MeasureDifficulty(turned, 0));
    }
  }
  // Beyond its pieces, and the boards no stage can scramble.
  EXPECT_FALSE(atlas.Find(0b111));
  EXPECT_FALSE(atlas.Find(kAllCells ^ 0b111));
  EXPECT_FALSE(atlas.Find(0));
  EXPECT_FALSE(atlas.Find(kAllCells));
}

// Passes only if Parse throws AtlasError whose message starts with the given name and contains
// says. An empty says matches any message.
void ExpectRefused(std::string_view bytes, std::string_view says) {
  try {
    Atlas::Parse(bytes, "the atlas");
    ADD_FAILURE() << "read " << bytes.size() << " bytes";
  } catch (const AtlasError& error) {
    EXPECT_TRUE(std::string_view(error.what()).starts_with("the atlas: ")) << error.what();
    EXPECT_NE(std::string_view(error.what()).find(says), std::string_view::npos) << error.what();
  }
}

TEST(Atlas, RefusesBytesCutShortOrDamaged) {
  const std::string bytes = AtlasBytes(2, SmallClasses());
  // Every proper prefix, the empty one included, must be refused.
  for (std::size_t size = 0; size < bytes.size(); ++size) ExpectRefused(bytes.substr(0, size), "");
  ExpectRefused("", "not an atlas");
  ExpectRefused("[ringshift]\r\nmax_number=1\r\n", "not an atlas");
  ExpectRefused(bytes.substr(0, bytes.size() - 1), "cut short");
  ExpectRefused(bytes + '\0', "beyond its end");
  std::string otherBoard = bytes;
  // Changing byte 8 alone must bring the complaint of another board.
  otherBoard[8] = 36;
  ExpectRefused(otherBoard, "another board");
  // Every byte of the compressed body, damaged: zlib's check sum finds it.
  const std::size_t header = bytes.size() - static_cast<std::size_t>(bytes[12]);
  for (std::size_t at = header; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    // Flips one bit of each byte in turn.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    ExpectRefused(damaged, "damaged");
  }
}

TEST(Atlas, RefusesClassesThatAreNoneOrDoNotCountEveryArrangement) {
  std::vector<ClassFigures> classes = SmallClasses();
  // Three pieces lie beyond the atlas's two, so this class is refused.
  classes.push_back({0b111, MeasureDifficulty(0b111, 0).layerSizes});
  ExpectRefused(AtlasBytes(2, classes), "no class of 1 to 2 pieces");
  classes.pop_back();
  classes.back().pattern = 0b110;  // not the least of its images
  ExpectRefused(AtlasBytes(2, classes), "no class");
  classes = SmallClasses();
  // One more in the last layer makes the layers total more than the arrangements of the class's
  // pieces.
  ++classes.back().layerSizes.back();
  ExpectRefused(AtlasBytes(2, classes), "count every arrangement");
  // One class short, or claiming more pieces than it holds.
  classes = SmallClasses();
  // Six classes cover one and two pieces. Each message gives the count found against the count
  // expected.
  ExpectRefused(AtlasBytes(2, std::span(classes).first(classes.size() - 1)), "5 classes, where all of 1 to 2");
  ExpectRefused(AtlasBytes(3, classes), "6 classes, where all of 1 to 3 pieces are 25");
}

TEST(Atlas, FilesAreReplacedWholeAndReadBack) {
  const TempFolder folder;
  const std::filesystem::path file = folder.Path() / "small.atlas";
  ReplaceAtlasFile(file, AtlasBytes(2, SmallClasses()));
  // The second write, of a single class, replaces the first entirely, and no other file is left in
  // the folder.
  ReplaceAtlasFile(file, AtlasBytes(1, {SmallClasses().data(), 1}));
  EXPECT_EQ(Atlas::Load(file).ClassCount(), 1u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  // A missing file and a folder both fail with AtlasError naming the path.
  for (const std::filesystem::path& unread : {folder.Path() / "none.atlas", folder.Path()}) {
    try {
      Atlas::Load(unread);
      ADD_FAILURE() << unread;
    } catch (const AtlasError& error) {
      EXPECT_TRUE(std::string_view(error.what()).starts_with(unread.string() + ": ")) << error.what();
    }
  }
  // A file in a missing folder can't be written, which also raises AtlasError.
  EXPECT_THROW(ReplaceAtlasFile(folder.Path() / "no folder" / "x.atlas", "x"), AtlasError);
}

}  // namespace
}  // namespace search
