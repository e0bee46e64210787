// Hello, shops: a shop grows with what is bought for it. Its products menu shows decoration
// cards in a sequence; a card fills the shared confirm panel, and the purchase, when the coins
// cover the price, shows the decoration, raises the shop's level and earnings, gives the shop's
// gems and opens the next card. The save keeps the shown decoration (tests/shops/purchase_test).
#include "shops/shop_fixture.h"

namespace ws {
namespace {

using HelloShops = testing::ShopTest;

TEST_F(HelloShops, ADecorationBoughtWithCoinsRaisesTheShopsLevelAndEarnings) {
  LoadStation();
  economy->CurrentCoins = options.decorationCost;
  OpenMenu();  // the shop's close-up camera goes live over the menu
  EXPECT_GT(cameraShop->priority, cameraMain->priority);
  EXPECT_TRUE(cards[1].locked->activeSelf());

  Buy(0);
  EXPECT_EQ(economy->CurrentCoins, 0);
  EXPECT_TRUE(cards[0].decoration->gameObject()->activeSelf());
  EXPECT_EQ(shop->ShopLevel, 2);
  EXPECT_EQ(levelText->text, "2");
  EXPECT_EQ(shop->ShopEarnings, options.shopEarnings + options.decorationRevenue);
  EXPECT_EQ(economy->CurrentGems, options.gemsGift);
  EXPECT_FALSE(cards[1].locked->activeSelf());  // the next card can be bought now
}

}  // namespace
}  // namespace ws
