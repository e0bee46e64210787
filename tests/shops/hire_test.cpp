// Hiring shops with gems, and the hire cards' look.
#include "shops/shop_fixture.h"

namespace ws {
namespace {

// These tests hire shops through their cards and check the gems, the shop and keeper objects, and
// the look of the cards. A hire costs 50 gems here; it shows the shop and its keeper and triggers
// one obstacle scan, and the shop joins `game->Shops` by the next frame. Cards refresh when their
// panel is shown, so a test has to hide and show the panel again to see the effect of a hire.
class HireTest : public testing::ShopTest {};

TEST_F(HireTest, HiresWithExactlyTheGemsWhateverTheArgument) {
  LoadStation();
  economy->CurrentGems = 50;
  hirePanel->SetActive(true);
  const int scansBefore = obstacles.scans;
  // The argument plays no part in the price: 999 is far above the 50 gems held, yet the hire
  // succeeds and takes exactly 50.
  hires[0].card->BuyShop(999);
  EXPECT_EQ(economy->CurrentGems, 0);
  EXPECT_TRUE(hires[0].shopObject->gameObject()->activeSelf());
  EXPECT_TRUE(hires[0].keeper->activeSelf());
  EXPECT_EQ(obstacles.scans, scansBefore + 1);
  EXPECT_FALSE(hireFailure->activeSelf());
  StepFrames(1);
  ASSERT_EQ(game->Shops.size(), 2u) << "the hired shop joins the shops customers choose from";
  EXPECT_EQ(game->Shops[1].get(), hires[0].shopObject->GetComponent<ShopState>());
}

TEST_F(HireTest, ASecondHireOfTheSameShopTakesNoGems) {
  LoadStation();
  economy->CurrentGems = 120;
  hires[0].card->BuyShop(0);
  // The repeated hire is ignored, so 120 gems drop to 70 and not to 20.
  hires[0].card->BuyShop(0);
  EXPECT_EQ(economy->CurrentGems, 70);
  EXPECT_TRUE(hires[0].card->Hired());
}

TEST_F(HireTest, WithoutEnoughGemsThePanelClosesOnThePopup) {
  LoadStation();
  // One gem short of the price, the closest failing case.
  economy->CurrentGems = 49;
  hirePanel->SetActive(true);
  hires[0].card->BuyShop(0);
  EXPECT_EQ(economy->CurrentGems, 49);
  EXPECT_FALSE(hires[0].shopObject->gameObject()->activeSelf());
  EXPECT_FALSE(hires[0].keeper->activeSelf());
  EXPECT_FALSE(hirePanel->activeSelf());
  EXPECT_TRUE(hireFailure->activeSelf());
}

TEST_F(HireTest, CardsShowWhatIsHiredWhenThePanelIsShown) {
  LoadStation();
  economy->CurrentGems = 100;
  hirePanel->SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(hires[1].notAvailable->activeSelf()) << "the second shop waits for the first";
  hires[0].card->BuyShop(0);
  EXPECT_TRUE(hires[1].notAvailable->activeSelf()) << "refreshed only when shown again";

  hirePanel->SetActive(false);
  hirePanel->SetActive(true);
  EXPECT_TRUE(hires[0].notAvailable->activeSelf());
  EXPECT_FALSE(hires[0].lock->activeSelf());
  EXPECT_TRUE(hires[0].hiredText->activeSelf());
  EXPECT_FALSE(hires[1].notAvailable->activeSelf());
  EXPECT_TRUE(hires[1].lock->activeSelf());
  EXPECT_FALSE(hires[1].hiredText->activeSelf());
}

TEST_F(HireTest, APanelShownAsTheStationLoadsReadsTheRestoredHires) {
  LoadStation();
  economy->CurrentGems = 100;
  hires[0].card->BuyShop(0);
  // Set before `Restart`, which rebuilds the station from the options. The panel is then visible
  // during loading, when a card could read its shop before the hire is restored.
  options.hirePanelShownAtLoad = true;
  Restart();
  EXPECT_EQ(economy->CurrentGems, 50);
  EXPECT_TRUE(hires[0].shopObject->gameObject()->activeSelf());
  EXPECT_TRUE(hires[0].keeper->activeSelf());
  EXPECT_TRUE(hires[0].hiredText->activeSelf());
  EXPECT_FALSE(hires[0].lock->activeSelf());
  EXPECT_FALSE(hires[1].notAvailable->activeSelf()) << "the second shop can be hired now";
  EXPECT_EQ(game->Shops.size(), 2u);
}

}  // namespace
}  // namespace ws
