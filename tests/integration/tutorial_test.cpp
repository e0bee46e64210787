// The captain's tutorial of the shipped station, played through taps from a new game to the
// ordinary station: every stage in order, each stage control acting once, and what a restart
// keeps of it.
#include <fstream>

#include <nlohmann/json.hpp>

#include "camera_ui/camera_system.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/ticket_manager.h"
#include "integration/captain_tutorial.h"
#include "platform/media/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "scenes/content.h"
#include "shops/shop_state.h"

namespace ws {
namespace {

class TutorialTest : public testing::CaptainTutorialTest {
 protected:
  /// What the captain's rewards of kind `type` add up to in the content.
  static int32_t Rewarded(ShopItemType type) {
    int32_t sum = 0;
    for (const content::TutorialReward& r : content::Current().station.tutorial.rewards)
      if (r.type == type) sum += r.amount;
    return sum;
  }
  /// The tutorial manager's fields in the save file as it is now.
  nlohmann::json SavedTutorial() const {
    std::ifstream in(dataDir.path() / "autosave.json");
    const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    return save.is_discarded() ? nlohmann::json() : save["records"]["Main 1/TutorialManager"]["TutorialManager"];
  }
  bool Interactable(const char* path) { return At(path)->GetComponent<Button>()->IsInteractable(); }
  /// The customer whose wish bubble shows, once one does.
  Customer* Wishing(float seconds) {
    Customer* found = nullptr;
    StepUntil(
        [&] {
          for (Customer* c : engine->FindObjectsOfType<Customer>())
            if (Transform* w = c->transform()->Find("WishCanvas"); w && w->Find("Wishbar")->gameObject()->activeInHierarchy())
              found = c;
          return found != nullptr;
        },
        seconds);
    return found;
  }
};

TEST_F(TutorialTest, ANewPlayerIsLedThroughEveryStageToTheOrdinaryStation) {
  const content::Shop& pizza = content::Current().station.shops.front();
  GameObject* shop = At("Shops/" + pizza.name);
  // A new game: empty purses, the first shop closed, only the tutorial's call.
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, 0);
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, 0);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0);
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_FALSE(At("MainCanvas/TrainStationCanvas")->activeSelf());
  EXPECT_TRUE(At("MainCanvas/StationTutorialCanvas/Hand")->activeSelf());
  EXPECT_FALSE(Interactable("MainCanvas/EmployeeButton"));
  EXPECT_FALSE(TicketManager::Instance->progressBar->gameObject()->activeInHierarchy()) << "no ticket comes back yet";

  // The free call brings the captain, who talks once his bubble is tapped.
  ASSERT_NO_FATAL_FAILURE(MeetTheCaptain());
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0) << "the first train is free";
  EXPECT_NE(engine->Find("Tutorial Train(Clone)"), nullptr);
  EXPECT_FALSE(At("MainCanvas/StationTutorialCanvas")->activeSelf());
  ASSERT_EQ(ReadTalk(), 1);

  // His rewards pay for the rest of the script.
  ASSERT_NO_FATAL_FAILURE(CollectRewards());
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, Rewarded(ShopItemType::GoldTutorial));
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, Rewarded(ShopItemType::Gems));
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, Rewarded(ShopItemType::Ticket));
  ASSERT_EQ(ReadTalk(), 3);

  // The hire, once; the shop opens a moment later.
  ASSERT_TRUE(At("MainCanvas/HandOnEmployeeButtonCanvas")->activeSelf());
  ASSERT_NO_FATAL_FAILURE(HireTheFirstShop());
  EXPECT_EQ(Level(), 4);
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, Rewarded(ShopItemType::Gems) - 80);
  EXPECT_FALSE(Interactable("PopupCanvas/TutorialHirePanel/Panel/ShopCard/Hire")) << "a second hire would pay again";
  EXPECT_FALSE(At("MainCanvas/HandOnEmployeeButtonCanvas")->activeSelf());
  StepSeconds(0.35f);
  EXPECT_TRUE(shop->activeSelf());

  // The first decoration, once.
  ASSERT_EQ(ReadTalk(), 5);
  TapWorldUi(At("OpenDecorationMenu/Decorate"));
  const int mainPriority = tutorial().CameraMain->priority;
  EXPECT_EQ(tutorial().CameraShop->priority, mainPriority + 1) << "the shop's close-up is live";
  EXPECT_FALSE(CameraSystem::Instance->CameraCanMove);
  Tap(At("PopupCanvas/TutorialShopMenu/Panel/Card 1/Buy"));
  EXPECT_EQ(Level(), 6);
  EXPECT_EQ(tutorial().CameraShop->priority, mainPriority - 1);
  EXPECT_FALSE(At("PopupCanvas/TutorialShopMenu")->activeSelf());
  EXPECT_FALSE(CameraSystem::Instance->CameraCanMove) << "until the next talk ends";
  EXPECT_TRUE(tutorial().FirstPizzaDecoration->activeSelf());
  EXPECT_FALSE(Interactable("PopupCanvas/TutorialShopMenu/Panel/Card 1/Buy"));
  EXPECT_FALSE(At("OpenDecorationMenu")->activeSelf());
  EXPECT_GE(EconomyManager::Instance->CurrentCoins, 0);

  // The last talk; he walks back to his train and is gone.
  ASSERT_EQ(ReadTalk(), 7);
  EXPECT_TRUE(CameraSystem::Instance->CameraCanMove);
  ASSERT_TRUE(StepUntil([&] { return GameManager::Instance->TrainLevel == 1; }, 30));
  ASSERT_TRUE(StepUntil([&] { return Captain() == nullptr; }, 1));
  EXPECT_TRUE(At("MainCanvas/StationTutorialCanvas")->activeSelf());

  // The second call costs a ticket and brings the tutorial's customer, served in the shop.
  ASSERT_TRUE(StepUntil([&] { return engine->Find("Tutorial Train(Clone)") == nullptr; }, 60)) << "his train leaves";
  const int32_t tickets = TicketManager::Instance->CurrentTickets;
  Tap(At("MainCanvas/StationTutorialCanvas/CallTrain"));
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, tickets - 1);
  Customer* visitor = Wishing(60);
  ASSERT_NE(visitor, nullptr);
  Ref<Customer> alive = visitor;
  TapWorldUi(visitor->transform()->Find("WishCanvas")->Find("Wishbar")->gameObject());
  const std::string& minigame = content::Current().station.tutorial.minigame;
  ASSERT_TRUE(StepUntil([&] { return engine->GetSceneByName(minigame) != nullptr; }, 30));
  EXPECT_FALSE(GameManager::Instance->PizzaMinigame1TutDone) << "in its tutorial form";
  ASSERT_TRUE(PlayMinigame(minigame, 60));
  ASSERT_TRUE(StepUntil([&] { return tutorial().TutorialDone; }, 60));
  EXPECT_FALSE(alive);
  EXPECT_EQ(SavedTutorial(), nlohmann::json::parse(R"([["TutorialDone", "bool", true]])")) << "saved at once";
  EXPECT_EQ(GameManager::Instance->TrainLevel, 2);
  EXPECT_TRUE(Interactable("MainCanvas/EmployeeButton"));
  EXPECT_FALSE(At("TutorialCanvas")->activeSelf());
  StepFrames(1);
  EXPECT_TRUE(TicketManager::Instance->progressBar->gameObject()->activeInHierarchy()) << "tickets come back from now on";
  ASSERT_TRUE(StepUntil([&] { return At("MainCanvas/TrainStationCanvas")->activeSelf(); }, 60))
      << "the ordinary station once the train is gone";

  // A restart keeps it all and plays no tutorial train again.
  const int32_t level = shop->GetComponent<ShopState>()->ShopLevel;
  Restart();
  EXPECT_TRUE(tutorial().TutorialDone);
  EXPECT_EQ(GameManager::Instance->TrainLevel, 2);
  EXPECT_FALSE(log.Contains("moves on to train level 2"));
  EXPECT_TRUE(At("Shops/" + pizza.name)->activeSelf());
  EXPECT_EQ(At("Shops/" + pizza.name)->GetComponent<ShopState>()->ShopLevel, level);
  EXPECT_TRUE(At("MainCanvas/TrainStationCanvas")->activeSelf());
}

TEST_F(TutorialTest, QuittingHalfWayStartsANewGameOverWithNothingLeft) {
  ASSERT_NO_FATAL_FAILURE(PlayToTheHire());
  StepSeconds(0.35f);
  GameManager::Instance->TotalTrainCompletedAd = 2;
  Restart();
  EXPECT_FALSE(tutorial().TutorialDone);
  EXPECT_EQ(Level(), 0);
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, 0);
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, 0);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0);
  EXPECT_EQ(GameManager::Instance->TrainLevel, 0);
  EXPECT_EQ(GameManager::Instance->TotalTrainCompletedAd, 0);
  EXPECT_FALSE(At("Shops/" + content::Current().station.shops.front().name)->activeSelf());
  EXPECT_TRUE(At("MainCanvas/StationTutorialCanvas/Hand")->activeSelf());
  ASSERT_NO_FATAL_FAILURE(MeetTheCaptain());
  EXPECT_EQ(ReadTalk(), 1) << "from its first stage";
}

}  // namespace
}  // namespace ws
