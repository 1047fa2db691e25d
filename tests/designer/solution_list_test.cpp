// A clear in words, and the push being played marked.
#include <gtest/gtest.h>

#include <vector>

#include "app/solution_list.h"
#include "designer_runtime.h"

namespace designer {
namespace {

// Positions run in four lanes of five: 0 to 4 move rows right, 5 to 9 columns up, 10 to 14 rows
// left counted from the last row (10 is row 5), and 15 to 19 columns down counted from the last
// column.
TEST(SolutionList, SaysWhichLineMovesWhichWay) {
  // The first and last position of each lane.
  const struct {
    std::int16_t position;
    const char* text;
  } kCases[] = {
      {0, "1行目を右へ"},  {4, "5行目を右へ"},  {5, "1列目を上へ"},  {9, "5列目を上へ"},
      {10, "5行目を左へ"}, {14, "1行目を左へ"}, {15, "5列目を下へ"}, {19, "1列目を下へ"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PushText(c.position), QString::fromUtf8(c.text)) << c.position;
}

TEST(SolutionList, MarksThePushBeingPlayedAlone) {
  SolutionList list;
  const std::vector<std::int16_t> pushes = {1, 7, 12, 16};
  list.SetPushes(pushes);
  ASSERT_EQ(list.count(), 4);
  // Item 1 holds push 7, the third position of the upward lane; the check is on how the text ends,
  // so the item may carry more text before the move.
  EXPECT_TRUE(list.item(1)->text().endsWith(QStringLiteral("3列目を上へ")));
  list.SetPlaying(1);
  list.SetPlaying(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.item(i)->font().bold(), i == 2) << i;
  list.resize(220, 160);
  designer_test::SaveShot(list, "solution_list");
  // Minus one marks no push, so every item goes back to a plain font.
  list.SetPlaying(-1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(list.item(i)->font().bold()) << i;
}

}  // namespace
}  // namespace designer
