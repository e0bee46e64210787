// The rewards the captain drops: placed by their index, collected once each in any order (the
// last one raises the stage), paid by their kind, shrunk away and removed.
#include "platform/media/audio_source.h"
#include "tutorial/reward_tutorial.h"
#include "tutorial/tutorial_fixture.h"

namespace ws::testing {
namespace {

// Checks the captain's dropped rewards apart from the rest of his script. Drop places a captain,
// switches his tree off and calls InstantiateFirstRewards itself, then reads the components back
// through tutorial->FirstRewards, so an index in a test is the reward's index there. The tests
// call Collect directly and compare the purse, the tickets and CurrentTutorialLevel before and
// after.
class RewardTest : public TutorialTest {
 protected:
  void SetUp() override {
    LoadStation();
    StepFrames(1);
  }
  /// The captain, dropped at `at` with his rewards; returns their RewardTutorial components.
  std::vector<RewardTutorial*> Drop(Vector3 at) {
    GameObject* captain = engine->Instantiate(*captainTemplate, at);
    // With the tree off, the direct call below is what drops the rewards, at a known place.
    captain->GetComponent<BehaviorTree>()->SetEnabled(false);
    captain->GetComponent<TrainConductor>()->InstantiateFirstRewards();
    std::vector<RewardTutorial*> out;
    for (const Ref<GameObject>& r : tutorial->FirstRewards) out.push_back(r->GetComponentInChildren<RewardTutorial>());
    return out;
  }
};

TEST_F(RewardTest, RewardsLieByTheirIndexAndTheCallPanelIsPutAway) {
  tutorialCanvas->SetActive(true);
  std::vector<RewardTutorial*> rewards = Drop({3, 2, 0});
  ASSERT_EQ(rewards.size(), 3u);
  // Reward i lies 2i to the right of the captain and 5 + i below him: from (3, 2), index 2 gives
  // (7, -5).
  const Vector3 expected[] = {{3, -3, 0}, {5, -4, 0}, {7, -5, 0}};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(tutorial->FirstRewards[i]->transform()->position(), expected[i]) << i;
  EXPECT_FALSE(tutorialCanvas->activeSelf());
}

TEST_F(RewardTest, InAnyOrderTheLastRewardRaisesTheStageOnceAndASecondTapGrantsNothing) {
  for (const std::vector<size_t>& order : {std::vector<size_t>{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}) {
    tutorial->CurrentTutorialLevel = 1;
    // The purse carries over from one order to the next, so each pass compares against its own
    // starting amounts.
    const int32_t coins = economy->CurrentCoins, gems = economy->CurrentGems, ticketCount = tickets->CurrentTickets;
    std::vector<RewardTutorial*> rewards = Drop({0, 2, 0});
    // These references turn false once their objects are destroyed, which is how the removal is
    // checked below.
    std::vector<Ref<GameObject>> objects(tutorial->FirstRewards.begin(), tutorial->FirstRewards.end());
    rewards[order[0]]->Collect();
    rewards[order[0]]->Collect();  // tapped again while it shrinks
    rewards[order[1]]->Collect();
    EXPECT_EQ(tutorial->CurrentTutorialLevel, 1);
    rewards[order[2]]->Collect();
    EXPECT_EQ(tutorial->CurrentTutorialLevel, 2);
    rewards[order[2]]->Collect();
    EXPECT_EQ(tutorial->CurrentTutorialLevel, 2);
    EXPECT_EQ(economy->CurrentCoins, coins + kRewardCoins);
    EXPECT_EQ(economy->CurrentGems, gems + kRewardGems);
    EXPECT_EQ(tickets->CurrentTickets, ticketCount + kRewardTickets);
    StepSeconds(0.15f);
    for (const Ref<GameObject>& o : objects) EXPECT_FALSE(o) << "a collected reward is removed";
    for (auto& o : engine->objects())
      if (o->GetComponent<TrainConductor>()) Destroy(o.get());
  }
}

TEST_F(RewardTest, GoldOnlyPlaysAndATicketMayPassTheMaximum) {
  std::vector<RewardTutorial*> rewards = Drop({0, 2, 0});
  // Plain Gold leaves the purse at 0, unlike the GoldTutorial kind this reward was built with.
  rewards[0]->ItemType = ShopItemType::Gold;
  rewards[0]->Collect();
  EXPECT_EQ(economy->CurrentCoins, 0);
  EXPECT_EQ(engine->Get<AudioSystem>().CountPlays("Coin"), 1);

  tickets->CurrentTickets = tickets->GetMaxTickets();
  rewards[2]->Collect();
  EXPECT_EQ(tickets->CurrentTickets, tickets->GetMaxTickets() + kRewardTickets);
}

}  // namespace
}  // namespace ws::testing
