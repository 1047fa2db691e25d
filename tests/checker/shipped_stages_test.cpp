// The stage set shipped with the game, checked by the stage checker as a designer would: every
// stage plays, every starting record can be beaten, no pattern repeats, and it gets harder.
#include <gtest/gtest.h>

#include <iconv.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <vector>

#include "checker_run.h"
#include "settings/settings_file.h"
#include "temp_folder.h"

namespace {

constexpr char kShippedSet[] = RINGSHIFT_SHIPPED_STAGES;

// Whether every byte sequence is a character of code page 932.
bool IsCodePage932(std::string bytes) {
  const iconv_t convert = iconv_open("UTF-8", "CP932");
  std::string text(bytes.size() * 2, '\0');
  char* in = bytes.data();
  char* out = text.data();
  std::size_t inLeft = bytes.size(), outLeft = text.size();
  const bool whole = iconv(convert, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  iconv_close(convert);
  return whole;
}

// One run of the checker serves every expectation: it searches every stage in full.
TEST(ShippedStages, PlayBeatTheirRecordsRepeatNothingAndGetHarder) {
  const TempFolder nowhere;
  const CheckerRun run = RunChecker({"--json", kShippedSet}, nowhere.Path(), nowhere.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const QJsonArray stages = QJsonDocument::fromJson(QByteArray::fromStdString(run.out))["stages"].toArray();
  ASSERT_GE(stages.size(), 100);
  EXPECT_EQ(stages.size(), settings::ReadStageCount(kShippedSet));

  std::vector<double> worst;
  for (const QJsonValue entry : stages) {
    const QJsonObject stage = entry.toObject();
    const int number = stage["stage"].toInt();
    EXPECT_TRUE(stage["playable"].toBool()) << "stage " << number;
    // The dialog offers a record only for fewer moves than the stored best.
    EXPECT_GT(stage["clear_count"].toInt(), stage["dealt_shortest"].toInt()) << "stage " << number;
    // The file's opening comment says how the records were set.
    EXPECT_EQ(stage["clear_count"].toInt(), stage["worst"].toInt() + 1) << "stage " << number;
    EXPECT_TRUE(stage["same_as"].isNull()) << "stage " << number << " repeats stage " << stage["same_as"].toInt();
    EXPECT_GE(stage["pieces"].toInt(), 3) << "stage " << number;
    worst.push_back(stage["worst"].toInt());
  }

  EXPECT_EQ(*std::ranges::min_element(worst), worst.front()) << "the first stage is the easiest";
  EXPECT_EQ(*std::ranges::max_element(worst), worst.back()) << "the last stage is the hardest";
  // Breathers aside, each fifth of the set is on the whole harder than the one before.
  const std::size_t fifth = worst.size() / 5;
  double previous = 0;
  for (std::size_t start = 0; start + fifth <= worst.size(); start += fifth) {
    const auto first = worst.begin() + static_cast<std::ptrdiff_t>(start);
    const double mean =
        std::accumulate(first, first + static_cast<std::ptrdiff_t>(fifth), 0.0) / static_cast<double>(fifth);
    EXPECT_GT(mean, previous) << "stages from " << start + 1;
    previous = mean;
  }
}

TEST(ShippedStages, AreCodePage932WithCrLfAndCountedByMaxNumber) {
  std::ifstream in(kShippedSet, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(IsCodePage932(bytes));
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
    ASSERT_EQ(bytes[at - 1], '\r') << "a line without CR before byte " << at;
  EXPECT_EQ(bytes.back(), '\n');

  const std::int16_t count = settings::ReadStageCount(kShippedSet);
  for (int row = 1; row <= 5; ++row) {
    EXPECT_NE(settings::FindPatternRow(kShippedSet, count, row), std::nullopt) << "the last stage";
    EXPECT_EQ(settings::FindPatternRow(kShippedSet, static_cast<std::int16_t>(count + 1), row), std::nullopt)
        << "a stage after max_number";
  }
}

}  // namespace
