// Coins and gems: gains stop at the 32-bit limits, spending may go below zero, and the
// affordability tests compare inclusively.
#include <cstdint>
#include <limits>
#include <string>

#include "core_fixture.h"

namespace ws {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class EconomyTest : public testing::CoreTest {};

TEST_F(EconomyTest, AmountsSaturateAtTheLimitsAndMayGoNegative) {
  struct Case {
    int32_t start;
    int add;
    int remove;
    int32_t expected;
  };
  const Case cases[] = {
      {100, 50, 30, 120},
      {kMax - 5, 10, 0, kMax},    // a prize on a full purse does not wrap
      {kMax, kMax, 0, kMax},
      {5, 0, 8, -3},              // an unchecked purchase leaves a debt
      {kMin + 1, 0, 10, kMin},    // and a debt does not wrap into riches
      {0, -7, 0, -7},
  };
  testing::Station s = LoadStation();
  for (const Case& c : cases) {
    s.economy->CurrentCoins = c.start;
    s.economy->AddCoins(c.add);
    s.economy->RemoveCoins(c.remove);
    EXPECT_EQ(s.economy->CurrentCoins, c.expected) << c.start << " + " << c.add << " - " << c.remove;
    EXPECT_EQ(s.economy->CoinsText->text, std::to_string(c.expected));
    s.economy->CurrentGems = c.start;
    s.economy->AddGems(c.add);
    s.economy->RemoveGems(c.remove);
    EXPECT_EQ(s.economy->CurrentGems, c.expected) << c.start << " + " << c.add << " - " << c.remove;
    EXPECT_EQ(s.economy->GemsText->text, std::to_string(c.expected));
  }
}

TEST_F(EconomyTest, TheCountersShowTheRestoredAmountsAtStart) {
  testing::Station s = LoadStation([](Engine&, testing::Station& st) {
    st.economy->CurrentCoins = 1250;
    st.economy->CurrentGems = 3;
  });
  StepFrames(1);
  EXPECT_EQ(s.economy->CoinsText->text, "1250");  // plain decimal, no grouping
  EXPECT_EQ(s.economy->GemsText->text, "3");
}

TEST_F(EconomyTest, ExactlyThePriceIsAffordableOneLessIsNot) {
  testing::Station s = LoadStation();
  s.economy->CurrentCoins = 40;
  s.economy->CurrentGems = 80;
  EXPECT_TRUE(s.economy->CanPurchaseItem(40));
  EXPECT_FALSE(s.economy->CanPurchaseItem(41));
  EXPECT_TRUE(s.economy->CanPurchaseShop(80));
  EXPECT_FALSE(s.economy->CanPurchaseShop(81));
}

}  // namespace
}  // namespace ws
