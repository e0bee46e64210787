// Hello, customers: one customer's visit. Its behaviour tree strolls, wishes for a shop (the
// bubble with the shop's picture and the draining bar), and waits for the player's tap; a tap
// sends it to the shop, whose arrival opens the shop's minigame scene on top of the station.
// The minigame's end releases it through its shop: a win leaves a pick-up worth the shop's
// earnings, and the customer walks back to the train.
#include "core/coin_town.h"
#include "station/station_fixture.h"

namespace ws {
namespace {

using HelloCustomers = testing::StationTest;

TEST_F(HelloCustomers, APickedCustomerVisitsItsShopAndPaysAfterAWonMinigame) {
  options.strollTime = 0.3f;
  options.thinkingTime = 0.2f;
  LoadStation();
  StepFrames(1);
  Customer* c = PlaceCustomer(0, {0, -2, 0});
  GameObject* wish = c->transform()->Find("WishCanvas")->gameObject();

  ASSERT_TRUE(StepUntil([&] { return c->Shop && wish->activeSelf(); }, 10));
  c->CustomerIsChosen();  // the tap on its wish
  ASSERT_TRUE(StepUntil([&] { return engine->GetSceneByName("Mini") != nullptr; }, 20));
  ShopState* shop = c->Shop;
  EXPECT_EQ(game->CurrentShop, shop);
  EXPECT_EQ(shop->ShopCustomer, c);

  game->Exit(true);  // the victory screen's call
  EXPECT_TRUE(c->CustomerCanGO);
  const std::vector<CoinTown*> pickUps = engine->FindObjectsOfType<CoinTown>();
  ASSERT_EQ(pickUps.size(), 1u);
  EXPECT_EQ(pickUps[0]->CoinReward, options.shopEarnings);

  Ref<Customer> walkingBack = c;
  ASSERT_TRUE(StepUntil([&] { return !walkingBack; }, 30)) << "boards the train and is removed";
  EXPECT_EQ(engine->GetSceneByName("Mini"), nullptr);
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
}

}  // namespace
}  // namespace ws
