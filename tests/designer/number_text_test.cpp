// The designer writes every count, mean and share alike: thousands grouped, two decimals, and no
// share that is there written as none.
#include "app/number_text.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(NumberText, CountsMeansAndShares) {
  EXPECT_EQ(CountText(0), QStringLiteral("0"));
  EXPECT_EQ(CountText(999), QStringLiteral("999"));
  EXPECT_EQ(CountText(1000), QStringLiteral("1,000"));
  EXPECT_EQ(CountText(5200300), QStringLiteral("5,200,300"));
  EXPECT_EQ(CountText(33554432), QStringLiteral("33,554,432"));
  EXPECT_EQ(MeanText(4.126), QStringLiteral("4.13"));
  EXPECT_EQ(MeanText(12), QStringLiteral("12.00"));
  EXPECT_EQ(MeanText(1234.5), QStringLiteral("1,234.50"));
  EXPECT_EQ(ShareText(1, 4), QStringLiteral("25.00%"));
  EXPECT_EQ(ShareText(0, 4), QStringLiteral("0.00%"));
  EXPECT_EQ(ShareText(4, 4), QStringLiteral("100.00%"));
  EXPECT_EQ(ShareText(1, 5200300), QStringLiteral("< 0.01%"));
  EXPECT_EQ(ShareText(1, 10000), QStringLiteral("0.01%"));
  EXPECT_EQ(ShareText(0, 0), QStringLiteral("0.00%"));
}

}  // namespace
}  // namespace designer
