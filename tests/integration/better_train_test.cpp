// The better-train control of the shipped station, through taps: each step costs the next
// train's price in coins and raises the level by one, up to the top level, which is kept by a
// restart.
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "platform/ui/ui_text.h"
#include "scenes/content.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class BetterTrainTest : public testing::ShippedStationTest {
 protected:
  std::string Line(const char* name) { return At(std::string("PopupCanvas/TrainPanel/Panel/") + name)->GetComponent<Text>()->text; }
  void OpenPanel() { Tap(At("MainCanvas/TrainStationCanvas/BetterTrain")); }
  void TapBuy() { Tap(At("PopupCanvas/TrainPanel/Panel/Buy")); }
};

TEST_F(BetterTrainTest, EachStepPaysTheNextTrainsPriceUpToTheTopLevel) {
  const auto& trains = content::Current().station.trains;
  ASSERT_EQ(GameManager::Instance->TrainLevel, 2);  // the first ordinary train, after the tutorial's
  // Coins for both steps and some left.
  int32_t coins = trains.at(3).price + trains.at(4).price + 500;
  EconomyManager::Instance->CurrentCoins = coins;
  OpenPanel();
  EXPECT_EQ(Line("Current"), "Level 1: Local");
  EXPECT_EQ(Line("Next"), "Level 2: Regional");
  for (int32_t level = 3; level <= 4; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Line("Buy/Label"), std::to_string(trains[static_cast<size_t>(level)].price));
    TapBuy();
    coins -= trains[static_cast<size_t>(level)].price;
    EXPECT_EQ(GameManager::Instance->TrainLevel, level);
    EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins);
  }
  EXPECT_EQ(Line("Current"), "Level 3: Express");
  EXPECT_EQ(Line("Next"), "The best train on the line");
  EXPECT_FALSE(At("PopupCanvas/TrainPanel/Panel/Buy")->activeSelf()) << "nothing above the top";

  Restart();
  EXPECT_EQ(GameManager::Instance->TrainLevel, 4);
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins);
  Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
  EXPECT_EQ(GameManager::Instance->CurrentTrainInScene, GameManager::Instance->TrainLevel3);
}

TEST_F(BetterTrainTest, WithoutTheCoinsThePanelGivesWayToTheNotEnoughCoinsPopup) {
  EconomyManager::Instance->CurrentCoins = content::Current().station.trains[3].price - 1;
  OpenPanel();
  TapBuy();
  EXPECT_EQ(GameManager::Instance->TrainLevel, 2);
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, content::Current().station.trains[3].price - 1);
  EXPECT_FALSE(At("PopupCanvas/TrainPanel")->activeSelf());
  EXPECT_TRUE(At("PopupCanvas/NotEnoughCoins")->activeSelf());
}

}  // namespace
}  // namespace ws
