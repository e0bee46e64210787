// Hello, minigames: the frame every minigame sits in. The shop opens one of its minigame
// scenes on top of the station; the minigame reports its result by showing its victory (or
// lose) screen, which pops in and, 1.3 s later, ends the visit through the game manager's Exit.
// The shop then unloads the scene and releases its customer. Each minigame is a folder of its
// own under src/minigames, built on the kit's frame (src/minigames/kit/minigame_frame.h) and
// registered by its folder's registration.cpp (README: Adding a minigame); minigame_fixture.h
// opens a registered scene the way the shop does.
#include "customers/customer.h"
#include "minigames/minigame.h"
#include "minigames/ui_victory.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

using HelloMinigames = testing::ShopTest;

TEST_F(HelloMinigames, AShownVictoryScreenEndsTheVisitAsAWinAndTheShopReleasesItsCustomer) {
  options.sceneNames = {"Hello Minigame"};
  UIVictory* victory = nullptr;
  engine->RegisterScene("Hello Minigame", [&](Engine& e, Scene&) {
    e.CreateObject("Minigame")->AddComponent<Minigame>();
    GameObject* screen = CreateUiObject(e, "VictoryText");
    screen->SetActive(false);  // shown when the minigame is won
    victory = screen->AddComponent<UIVictory>();
  });
  LoadStation();
  Customer* customer = engine->CreateObject("Customer")->AddComponent<Customer>();
  shop->ShopCustomer = customer;
  shop->OpenShop();  // the customer has arrived
  StepFrames(2);
  ASSERT_NE(engine->GetSceneByName("Hello Minigame"), nullptr);
  EXPECT_EQ(game->CurrentShop.get(), shop);

  victory->gameObject()->SetActive(true);  // the minigame is won
  StepSeconds(1.0f);
  EXPECT_FALSE(customer->CustomerCanGO);  // the screen is still up
  StepSeconds(0.5f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_EQ(game->CurrentShop, nullptr);
  StepFrames(2);
  EXPECT_EQ(engine->GetSceneByName("Hello Minigame"), nullptr);
}

}  // namespace
}  // namespace ws
