// The tutorial's progress across launches: a new game starts from scratch, a finished tutorial
// is left alone, a quit before the end puts everything back, and saves from before the
// tutorial move on past its trains.
#include "platform/save/save_store.h"
#include "tutorial/tutorial_fixture.h"

namespace ws::testing {
namespace {

class TutorialManagerTest : public TutorialTest {
 protected:
  /// A purse, a level and a first shop as a save could hold them, in place before the start.
  void WithProgress() {
    buildMore = [this](Engine& e) {
      BuildTutorial(e);
      economy->CurrentCoins = 100;
      economy->CurrentGems = 10;
      tickets->CurrentTickets = 5;
      game->TrainLevel = 3;
      shops[0]->ShopLevel = 4;
      game->PizzaMinigame1TutDone = true;
    };
  }
  bool AnyButtonInteractable() const { return employeeButton->interactable; }
};

TEST_F(TutorialManagerTest, ANewGameStartsFromScratch) {
  WithProgress();
  LoadStation();
  StepFrames(1);
  EXPECT_EQ(economy->CurrentCoins, 0);
  EXPECT_EQ(economy->CurrentGems, 0);
  EXPECT_EQ(tickets->CurrentTickets, 0);
  EXPECT_EQ(game->TrainLevel, 0);
  EXPECT_EQ(shops[0]->ShopLevel, 1);
  EXPECT_FALSE(game->PizzaMinigame1TutDone);
  EXPECT_FALSE(shops[0]->gameObject()->activeSelf());
  EXPECT_FALSE(keeper->activeSelf());
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_FALSE(firstDecoration->activeSelf());
  EXPECT_FALSE(AnyButtonInteractable());
  EXPECT_TRUE(tutorialCanvas->activeSelf());
  EXPECT_TRUE(callHand->activeSelf());
}

TEST_F(TutorialManagerTest, AFinishedTutorialLeavesThePurseTheShopAndTheButtonsAlone) {
  options.tutorialDone = true;
  WithProgress();
  LoadStation();
  StepFrames(1);
  EXPECT_EQ(economy->CurrentCoins, 100);
  EXPECT_EQ(economy->CurrentGems, 10);
  EXPECT_GE(tickets->CurrentTickets, 5);  // the catch-up may add some
  EXPECT_EQ(game->TrainLevel, 3);
  EXPECT_EQ(shops[0]->ShopLevel, 4);
  EXPECT_TRUE(FirstShopShown());
  EXPECT_TRUE(firstDecoration->activeSelf());
  EXPECT_TRUE(AnyButtonInteractable());
}

TEST_F(TutorialManagerTest, ASaveFromBeforeTheTutorialMovesOnPastItsTrainsOnce) {
  struct Case {
    bool done;
    int32_t saved, expected;
    size_t logged;
  };
  for (const Case& c : {Case{true, 1, 2, 1}, Case{true, 3, 3, 0}, Case{false, 1, 0, 0}}) {
    options.tutorialDone = c.done;
    const int32_t saved = c.saved;
    buildMore = [this, saved](Engine& e) {
      BuildTutorial(e);
      game->TrainLevel = saved;
    };
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->Get<DataFolder>().Set(dataDir.path());
    customerTemplates.clear();
    rewardTemplates.clear();
    shops.clear();
    const size_t before = log.Count("moves on to train level 2");
    LoadStation();
    StepFrames(1);
    EXPECT_EQ(game->TrainLevel, c.expected) << c.done << " " << c.saved;
    EXPECT_EQ(log.Count("moves on to train level 2") - before, c.logged) << c.done << " " << c.saved;
  }
}

TEST_F(TutorialManagerTest, QuittingBeforeTheEndStartsTheTutorialOverWithNothingLeft) {
  LoadStation();
  StepFrames(1);
  // Half way: the rewards collected, the shop open and decorated, a tutorial train gone.
  economy->AddCoins(10);
  economy->AddGems(12);
  tickets->AddTickets(2);
  game->TrainLevel = 1;
  game->TotalTrainCompletedAd = 1;
  for (GameObject* piece : {shops[0]->gameObject(), keeper, sign, firstDecoration}) piece->SetActive(true);
  shops[0]->IncrementShopLevel(5);
  ASSERT_TRUE(SaveStore::RequestAutoSave());

  QuitAndRestart();
  StepFrames(1);
  EXPECT_EQ(economy->CurrentCoins, 0);
  EXPECT_EQ(economy->CurrentGems, 0);
  EXPECT_EQ(tickets->CurrentTickets, 0);
  EXPECT_EQ(game->TrainLevel, 0);
  EXPECT_EQ(game->TotalTrainCompletedAd, 0);
  EXPECT_EQ(shops[0]->ShopLevel, 1);
  EXPECT_EQ(shops[0]->ShopEarnings, kFirstShopEarnings);
  EXPECT_FALSE(shops[0]->gameObject()->activeSelf());
  EXPECT_FALSE(firstDecoration->activeSelf());
  EXPECT_FALSE(tutorial->TutorialDone);
}

}  // namespace
}  // namespace ws::testing
