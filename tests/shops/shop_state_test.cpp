// A shop: joining the station, opening its minigame and closing it, its level-ups, its
// cameras and its decorations button.
#include <algorithm>

#include "customers/customer.h"
#include "platform/ui/event_system.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

class ShopStateTest : public testing::ShopTest {
 protected:
  // A minigame scene with one object, registered under the shop's scene names.
  void RegisterMinigames() {
    for (const char* n : {"PizzaAssembly", "PizzaBoxes", "Pineapple"})
      RegisterScene(n, [](Engine& e, Scene& s) { e.CreateObject(s.name() + " root"); });
  }
  // Links customer and shop in both directions, as a visit expects. Anger starts hidden, so
  // finding it shown later proves that the result of the visit turned it on.
  Customer* ServedCustomer() {
    GameObject* g = engine->CreateObject("Customer");
    Customer* c = g->AddComponent<Customer>();
    c->Anger = engine->CreateObject("Anger", g->transform());
    c->Anger->SetActive(false);
    c->Shop = shop;
    shop->ShopCustomer = c;
    return c;
  }
};

// A shop joins in its Start, which waits until its object is active. The station therefore begins
// with one shop although three exist in the scene.
TEST_F(ShopStateTest, JoinsTheStationAtItsStartAndAHiredShopWhenFirstShown) {
  LoadStation();
  ASSERT_EQ(game->Shops.size(), 1u);
  EXPECT_EQ(game->Shops[0].get(), shop);
  EXPECT_EQ(levelText->text, "1");

  hires[0].shopObject->gameObject()->SetActive(true);
  // The join comes with this frame, not with SetActive itself.
  StepFrames(1);
  ASSERT_EQ(game->Shops.size(), 2u);
  EXPECT_EQ(game->Shops[1].get(), hires[0].shopObject->GetComponent<ShopState>());
}

TEST_F(ShopStateTest, OpeningClaimsTheShopLocksTheCameraAndLoadsItsSceneOnTopOfTheStation) {
  LoadStation();
  RegisterMinigames();
  shop->OpenShop();
  // Checked before any frame is stepped: the claim, the camera lock and the choice of scene happen
  // within OpenShop, while the scene is looked for only after the frames below.
  EXPECT_EQ(game->CurrentShop.get(), shop);
  EXPECT_FALSE(camera->CameraCanMove);
  EXPECT_EQ(shop->sceneToLoad(), "PizzaAssembly");
  StepFrames(2);
  EXPECT_NE(engine->GetSceneByName("PizzaAssembly"), nullptr);
  EXPECT_NE(engine->GetSceneByName("Main 1"), nullptr);
}

// The parameter is the result of the minigame, true for a win.
class ShopResultTest : public ShopStateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShopResultTest, ClosingUnloadsTheSceneReleasesTheCustomerAndFreesTheCamera) {
  const bool win = GetParam();
  LoadStation();
  RegisterMinigames();
  Customer* customer = ServedCustomer();
  shop->OpenShop();
  StepFrames(2);
  game->Exit(win);  // through the game manager, as the result screens do
  StepFrames(2);
  EXPECT_EQ(engine->GetSceneByName("PizzaAssembly"), nullptr);
  EXPECT_TRUE(customer->CustomerCanGO);
  // The customer may leave either way, but only a loss shows the anger.
  EXPECT_EQ(customer->Anger->activeSelf(), !win);
  // Shop and game manager both let go, so the next visit starts without a leftover customer or
  // claim.
  EXPECT_EQ(shop->ShopCustomer, nullptr);
  EXPECT_EQ(game->CurrentShop, nullptr);
  EXPECT_TRUE(camera->CameraCanMove);
}

INSTANTIATE_TEST_SUITE_P(Result, ShopResultTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Win" : "Loss"; });

// The claw machine has an exit of its own that carries no win or loss, so the customer leaves as
// after a win.
TEST_F(ShopStateTest, ClosingTheClawMachineReleasesWithoutAnger) {
  LoadStation();
  RegisterMinigames();
  Customer* customer = ServedCustomer();
  shop->OpenShop();
  StepFrames(2);
  game->ExitClawMinigame();
  StepFrames(2);
  EXPECT_EQ(engine->GetSceneByName("PizzaAssembly"), nullptr);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
  EXPECT_TRUE(camera->CameraCanMove);
}

TEST_F(ShopStateTest, ClosingAfterTheCustomerHasGoneStillUnloadsAndFreesTheCamera) {
  LoadStation();
  RegisterMinigames();
  Customer* customer = ServedCustomer();
  shop->OpenShop();
  StepFrames(2);
  Destroy(customer->gameObject());
  // The frame lets the destruction finish before the shop closes. Unloading and freeing the camera
  // must not depend on there being a customer to release.
  StepFrames(1);
  game->Exit(true);
  StepFrames(2);
  EXPECT_EQ(engine->GetSceneByName("PizzaAssembly"), nullptr);
  EXPECT_TRUE(camera->CameraCanMove);
}

TEST_F(ShopStateTest, AShopWithOneSceneOpensItEveryTime) {
  LoadStation();
  RegisterMinigames();
  // With a single name there is no other scene to choose, so visits 2 and 3 must open the same
  // one. The check after each exit matters too: a scene left loaded would make the next visit's
  // check pass by itself.
  for (int i = 0; i < 3; ++i) {
    shop->OpenShop();
    StepFrames(2);
    EXPECT_NE(engine->GetSceneByName("PizzaAssembly"), nullptr);
    game->Exit(true);
    StepFrames(2);
    EXPECT_EQ(engine->GetSceneByName("PizzaAssembly"), nullptr) << "visit " << i + 1;
  }
}

class LevelUpTest : public ShopStateTest, public ::testing::WithParamInterface<bool> {};

// Starting from level 1 and earnings of 20, a raise of 5 gives level 2 and 25. One burst of 10
// particles goes to exactly one of the two systems, and the other stays at 0.
TEST_P(LevelUpTest, RaisesLevelAndEarningsAndBurstsTheGemsOfTheTutorialsState) {
  const bool tutorialDone = GetParam();
  options.tutorialDone = tutorialDone;
  LoadStation();
  shop->IncrementShopLevel(5);
  EXPECT_EQ(shop->ShopLevel, 2);
  EXPECT_EQ(shop->ShopEarnings, 25);
  EXPECT_EQ(levelText->text, "2");
  EXPECT_EQ(levelupGems->particleCount(), tutorialDone ? 10 : 0);
  EXPECT_EQ(tutorialLevelupGems->particleCount(), tutorialDone ? 0 : 10);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, LevelUpTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Done" : "Running"; });

// 2147483600 + 100 would be 2147483700, which is 53 above the largest int32_t. The sum is held at
// 2147483647 instead of overflowing.
TEST_F(ShopStateTest, EarningsStopAtTheLimitRatherThanWrap) {
  options.shopEarnings = 2147483600;
  LoadStation();
  shop->IncrementShopLevel(100);
  EXPECT_EQ(shop->ShopEarnings, 2147483647);
}

TEST_F(ShopStateTest, TheProductsMenuPutsTheCloseUpOnTopAndResettingPutsItBelow) {
  LoadStation();
  shop->OpenShopProductsMenu();
  // Priorities change at once, but which camera is live is read only after a frame.
  StepFrames(1);
  EXPECT_EQ(cameraShop->priority, 11);
  EXPECT_TRUE(cameraShop->isLive());
  EXPECT_TRUE(shopUI->activeSelf());
  EXPECT_FALSE(camera->CameraCanMove);
  EXPECT_EQ(game->CurrentShop, nullptr);  // the menu is not a visit

  shop->ResetCameraShop();
  StepFrames(1);
  // Back to 9, below the station view's 10; merely equal priorities would leave the choice between
  // the two open.
  EXPECT_EQ(cameraShop->priority, 9);
  EXPECT_TRUE(cameraMain->isLive());
  EXPECT_FALSE(shopUI->activeSelf());
  EXPECT_TRUE(camera->CameraCanMove);
}

TEST_F(ShopStateTest, TheDecorationsButtonHidesWhileATrainIsInAndOnlyWhileEnabled) {
  LoadStation();
  station->DisableShopsButtons();
  EXPECT_FALSE(decorationCanvas->activeSelf());
  // Shows the button again only because the tutorial counts as done here, which is the default of
  // the options.
  station->ResetStationManager();
  EXPECT_TRUE(decorationCanvas->activeSelf());

  // A disabled shop no longer answers the station's events, so the button stays as the reset left
  // it, visible.
  shop->SetEnabled(false);
  station->DisableShopsButtons();
  EXPECT_TRUE(decorationCanvas->activeSelf());
}

TEST_F(ShopStateTest, AShopWithoutADecorationsButtonIgnoresTheEvents) {
  // Cleared inside the builder, before the shop awakes. The canvas object itself still exists, so
  // the last check can show that nobody touched it.
  LoadStation([this] { shop->DecorationCavas = nullptr; });
  station->DisableShopsButtons();
  station->ResetStationManager();
  EXPECT_TRUE(decorationCanvas->activeSelf());
}

TEST_F(ShopStateTest, UnlockingAMinigameAddsItEvenTwiceAndSavesAtOnce) {
  options.sceneNames = {"PizzaAssembly", "PizzaBoxes"};
  LoadStation([this] { RegisterMinigames(); });  // a restored name must be a scene of the build
  shop->UnlockNewMinigame("PizzaBoxes");
  // The name was configured already and is appended all the same: the list is not a set, and the
  // save must keep the repetition.
  EXPECT_EQ(shop->SceneNames, (std::vector<std::string>{"PizzaAssembly", "PizzaBoxes", "PizzaBoxes"}));

  // Raised after the unlock has saved, so the restart brings back level 1 and earnings of 20. This
  // is what shows that the save was written at the unlock and not later.
  shop->IncrementShopLevel(7);  // not saved by itself
  Restart();
  EXPECT_EQ(std::count(shop->SceneNames.begin(), shop->SceneNames.end(), "PizzaBoxes"), 2);
  EXPECT_EQ(shop->SceneNames.size(), 3u);
  EXPECT_EQ(shop->ShopLevel, 1);
  EXPECT_EQ(shop->ShopEarnings, 20);
}

// A save written before a minigame came with the game still reaches it; a scene the game no
// longer has is left out of the saved list, so the shop never opens it.
TEST_F(ShopStateTest, ARestoredSceneListGainsTheConfiguredScenesItLacksAndLosesUnknownOnes) {
  options.sceneNames = {"PizzaAssembly"};
  LoadStation([this] { RegisterMinigames(); });
  shop->UnlockNewMinigame("Retired");  // saved, but no scene of the next start bears it
  shop->UnlockNewMinigame("PizzaAssembly");
  options.sceneNames = {"PizzaAssembly", "PizzaBoxes"};  // the next version's data file
  Restart();
  // The saved list is PizzaAssembly, Retired, PizzaAssembly. Retired falls out, both PizzaAssembly
  // entries stay in their order, and PizzaBoxes, configured but not saved, is appended. The
  // configured PizzaAssembly adds no third entry, since the list already has it.
  EXPECT_EQ(shop->SceneNames, (std::vector<std::string>{"PizzaAssembly", "PizzaAssembly", "PizzaBoxes"}));
  EXPECT_TRUE(log.Contains("Retired")) << "the dropped scene is logged";
  EXPECT_TRUE(log.Contains("PizzaBoxes")) << "the added scene is logged";
}

TEST_F(ShopStateTest, LevelEarningsAndScenesComeBackAfterARestart) {
  LoadStation([this] { RegisterMinigames(); });
  // Must come before the unlock, whose save carries the new level and earnings along; in the
  // reverse order they would be lost.
  shop->IncrementShopLevel(5);
  shop->UnlockNewMinigame("Pineapple");
  Restart();
  EXPECT_EQ(shop->ShopLevel, 2);
  EXPECT_EQ(shop->ShopEarnings, 25);
  EXPECT_EQ(levelText->text, "2");
  EXPECT_EQ(shop->SceneNames, (std::vector<std::string>{"PizzaAssembly", "Pineapple"}));
}

}  // namespace
}  // namespace ws
