// The better-train control: hidden while the tutorial runs, then one level up per purchase from
// whatever level the tutorial left, and nothing above the top level.
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "platform/objects/game_object.h"
#include "station/train_upgrade.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace ws {
namespace {

class TrainUpgradeTest : public testing::EngineTest {
 protected:
  // Builds the smallest scene the control needs, then steps one frame so that it has updated
  // before a test looks at it. Prices are indexed by the level being bought: going from level 0 to
  // 1 costs Prices[1] = 10, and the last entry belongs to level 4, the top.
  void Load(bool tutorialDone, int32_t level) {
    LoadScene("Station", [&](Engine& e, Scene&) {
      tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
      tutorial->TutorialDone = tutorialDone;
      game = e.CreateObject("GameManager")->AddComponent<GameManager>();
      game->TrainLevel = level;
      economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
      economy->CurrentCoins = 1000;
      upgrade = e.CreateObject("Upgrade")->AddComponent<TrainUpgrade>();
      upgrade->Prices = {0, 10, 20, 30, 40};
      upgrade->Control = e.CreateObject("Control");
      upgrade->NotEnoughUI = e.CreateObject("NotEnough");
      upgrade->NotEnoughUI->SetActive(false);
    });
    StepFrames(1);
  }
  // Null until Load has run; every test calls it first.
  TutorialManager* tutorial = nullptr;
  GameManager* game = nullptr;
  EconomyManager* economy = nullptr;
  TrainUpgrade* upgrade = nullptr;
};

TEST_F(TrainUpgradeTest, HiddenAndInertWhileTheTutorialRuns) {
  Load(false, 0);
  // With a full purse, the running tutorial is the only reason left for Buy to refuse.
  economy->CurrentCoins = 1000;  // the tutorial emptied the purse it started with
  EXPECT_FALSE(upgrade->Control->activeSelf());
  upgrade->Buy();
  EXPECT_EQ(game->TrainLevel, 0);
  EXPECT_EQ(economy->CurrentCoins, 1000);
  tutorial->TutorialDone = true;
  StepFrames(1);
  EXPECT_TRUE(upgrade->Control->activeSelf());
}

TEST_F(TrainUpgradeTest, OffersTheNextLevelFromWhereverTheLevelIsUpToTheTop) {
  Load(true, 0);
  // The level is written straight into the manager without reloading, so the price has to follow
  // the current level: from 2 it is Prices[3] = 30, leaving 970 coins.
  for (int32_t from : {0, 1, 2, 3}) {
    SCOPED_TRACE(from);
    game->TrainLevel = from;
    economy->CurrentCoins = 1000;
    EXPECT_EQ(upgrade->NextPrice(), 10 * (from + 1));
    upgrade->Buy();
    EXPECT_EQ(game->TrainLevel, from + 1);
    EXPECT_EQ(economy->CurrentCoins, 1000 - 10 * (from + 1));
  }
  // The loop ended at level 4. Refilling the purse rules out a lack of coins as the reason that
  // nothing is bought.
  economy->CurrentCoins = 1000;
  EXPECT_FALSE(upgrade->Offered());
  upgrade->Buy();
  EXPECT_EQ(game->TrainLevel, 4) << "level 5 would spawn no train";
  EXPECT_EQ(economy->CurrentCoins, 1000);
}

TEST_F(TrainUpgradeTest, APriceAboveThePurseOpensTheNotEnoughPopupAndChangesNothing) {
  Load(true, 2);
  // Level 3 costs 30, so 29 is one coin short, the closest refusal there is.
  economy->CurrentCoins = 29;
  upgrade->Buy();
  EXPECT_EQ(game->TrainLevel, 2);
  EXPECT_EQ(economy->CurrentCoins, 29);
  EXPECT_TRUE(upgrade->NotEnoughUI->activeSelf());
}

}  // namespace
}  // namespace ws
