// The customer agent: the walk feed, being picked, the release after a minigame, the pat.
#include "customers/customer_steps.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "platform/media/animator.h"
#include "station/station_fixture.h"

namespace ws {
namespace {

class CustomerTest : public testing::StationTest {
 protected:
  void SetUp() override {
    // The option is set before the station loads. With it, kind 3 in the tests below is a
    // PatCustomer.
    options.patCustomerKinds = 1;
    LoadStation();
    StepFrames(1);
  }
  std::vector<CoinTown*> PickUps() const { return engine->FindObjectsOfType<CoinTown>(); }
};

TEST_F(CustomerTest, TheWalkFeedIsTheDirectionAndTheSquaredSpeed) {
  struct Case {
    Vector3 velocity;
    WalkFeed feed;
  };
  // For (3, 4) the length is 5, so the direction is (0.6, 0.8) and the speed is 9 + 16 = 25, with
  // no root taken.
  const Case cases[] = {
      {{3, 4, 0}, {0.6f, 0.8f, 25}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0.000005f, 0, 0}, {0, 0, 0.000005f * 0.000005f}},  // too slow to have a direction
  };
  for (const Case& c : cases) {
    const WalkFeed feed = WalkFeedFor(c.velocity);
    EXPECT_FLOAT_EQ(feed.Horizontal, c.feed.Horizontal) << c.velocity.x;
    EXPECT_FLOAT_EQ(feed.Vertical, c.feed.Vertical) << c.velocity.x;
    EXPECT_FLOAT_EQ(feed.Speed, c.feed.Speed) << c.velocity.x;
  }
}

TEST_F(CustomerTest, AWalkingCustomerFeedsItsAnimator) {
  Customer* c = HeldCustomer(0, {0, 0, 0});
  // The target is 10 units away at (6, 8), so a speed of 5 gives a velocity of (3, 4), and five
  // frames end long before arrival.
  c->AI->maxSpeed = 5;
  c->AI->destination = {6, 8, 0};
  c->AI->SearchPath();
  StepFrames(5);
  const Vector3 v = c->AI->velocity();
  ASSERT_NEAR(v.x, 3, 1e-3f);
  ASSERT_NEAR(v.y, 4, 1e-3f);
  EXPECT_NEAR(c->CustomerAnimator->GetFloat("Horizontal"), 0.6f, 1e-4f);
  EXPECT_NEAR(c->CustomerAnimator->GetFloat("Vertical"), 0.8f, 1e-4f);
  EXPECT_NEAR(c->CustomerAnimator->GetFloat("Speed"), 25, 1e-2f);
}

TEST_F(CustomerTest, APickIsRefusedWhileAShopIsClaimed) {
  Customer* c = HeldCustomer(0, {0, 0, 0});
  auto* tap = engine->CreateObject("Tap")->AddComponent<AudioSource>();
  game->SFXCanvasAudio = tap;
  auto& plays = engine->Get<AudioSystem>();
  // Sounds are counted from here, so earlier plays do not matter. A refused pick must stay silent,
  // an accepted one plays exactly one sound.
  const size_t before = plays.plays().size();

  game->CurrentShop = shops[0];
  c->CustomerIsChosen();
  EXPECT_FALSE(c->CustomerChosen);
  EXPECT_EQ(plays.plays().size(), before);

  // The same customer can be picked as soon as the claim is gone, so the refusal left nothing
  // behind.
  game->CurrentShop = nullptr;
  c->CustomerIsChosen();
  EXPECT_TRUE(c->CustomerChosen);
  EXPECT_EQ(plays.plays().size(), before + 1);
}

TEST_F(CustomerTest, AWinLeavesAPickUpWorthTheShopsEarningsAtThatMoment) {
  Customer* c = HeldCustomer(0, {2, 3, 0});
  shops[0]->ShopEarnings = 30;
  c->Shop = shops[0];
  c->CustomerCanExitShop(true);
  // Raising the earnings after the release must not change the pick-up: its reward was fixed at 30
  // when the customer was let go.
  shops[0]->ShopEarnings = 45;
  ASSERT_EQ(PickUps().size(), 1u);
  CoinTown* coin = PickUps()[0];
  EXPECT_EQ(coin->CoinReward, 30);
  // The pick-up appears one unit to the right of the customer at (2, 3).
  EXPECT_EQ(coin->transform()->root()->position(), (Vector3{3, 3, 0}));
  EXPECT_EQ(coin->transform()->root(), coin->transform()->root()->root());
  // The pick-up must not hang under the customer, which is removed when it boards and would take
  // its children along.
  EXPECT_NE(coin->transform()->root(), c->transform());
  EXPECT_TRUE(c->CustomerCanGO);
  EXPECT_FALSE(c->Anger->activeSelf());
}

TEST_F(CustomerTest, ALossShowsTheAngryFaceForThreeSeconds) {
  Customer* c = HeldCustomer(0, {0, 0, 0});
  c->Shop = shops[0];
  c->CustomerCanExitShop(false);
  EXPECT_TRUE(c->CustomerCanGO);
  EXPECT_TRUE(c->Anger->activeSelf());
  EXPECT_TRUE(PickUps().empty());
  // 2.9 and then 0.2 more seconds bracket the three-second limit without relying on the exact
  // frame.
  StepSeconds(2.9f);
  EXPECT_TRUE(c->Anger->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(c->Anger->activeSelf());
}

TEST_F(CustomerTest, APatAtTheThresholdPaysFiftyOnTheNextTick) {
  auto* c = static_cast<PatCustomer*>(HeldCustomer(3, {0, 0, 0}));
  // The petting window is opened by hand here, since no tree action does it in this test.
  c->StartPatCounter = true;
  c->IncreaseProgress(0.88f);
  // One pat adds 0.05, which takes 0.88 to 0.93, and also stops the agent so that the customer
  // stands still.
  c->UpdateProgressBar();
  EXPECT_NEAR(c->currentProgress(), 0.93f, 1e-6f);
  EXPECT_FALSE(c->AI->canMove);
  EXPECT_TRUE(PickUps().empty());  // the success test waits for the frame tick

  StepFrames(1);
  // The bar drains by 0.15 a second. One frame at 60 a second takes 0.0025, leaving 0.9275, which
  // still wins.
  EXPECT_NEAR(c->currentProgress(), 0.93f - 0.15f * kFrame, 1e-5f);
  EXPECT_TRUE(c->hasWon());
  EXPECT_FALSE(c->StartPatCounter);
  ASSERT_EQ(PickUps().size(), 1u);
  EXPECT_EQ(PickUps()[0]->CoinReward, 50);
  EXPECT_NEAR(c->ProgressBar->transform()->localScale().y, 0.93f - 0.15f * kFrame, 1e-5f);
  // The bar is the ice-tapping minigame's, whose own drain and win stay off on a customer.
  EXPECT_FALSE(c->ProgressBar->enabled());
  // The customer keeps the progress itself and uses the bar only for display, by its vertical
  // scale. The component's own count therefore stays at 0.
  EXPECT_EQ(c->ProgressBar->currentProgress(), 0);

  // The bar freezes once the petting has succeeded.
  StepFrames(10);
  // Ten more frames of draining would have taken another 0.025, and a repeated success test would
  // have left a second pick-up.
  EXPECT_NEAR(c->currentProgress(), 0.93f - 0.15f * kFrame, 1e-5f);
  EXPECT_EQ(PickUps().size(), 1u);
}

TEST_F(CustomerTest, PatsStayWithinTheProgressBoundsAndThePattingCustomerFeedsNoWalk) {
  auto* c = static_cast<PatCustomer*>(HeldCustomer(3, {0, 0, 0}));
  // 0.98 plus a pat of 0.05 would be 1.03 and is held at 1. The large negative step is held at 0
  // in the same way.
  c->IncreaseProgress(0.98f);
  c->UpdateProgressBar();
  EXPECT_FLOAT_EQ(c->currentProgress(), 1);
  c->IncreaseProgress(-5);
  EXPECT_FLOAT_EQ(c->currentProgress(), 0);

  // The pat above stopped the agent, so it must be allowed to move again before it can walk.
  c->AI->canMove = true;
  c->AI->destination = {6, 8, 0};
  c->AI->SearchPath();
  StepFrames(5);
  // The agent has to be really walking here. Otherwise the zeros below would only show that it
  // stands still.
  ASSERT_GT(c->AI->velocity().sqrMagnitude(), 1);
  EXPECT_EQ(c->CustomerAnimator->GetFloat("Speed"), 0);
  EXPECT_EQ(c->CustomerAnimator->GetFloat("Horizontal"), 0);
}

TEST_F(CustomerTest, ArrivalIsWithinHalfAUnitOfTheBoardingPointAndCountsOffOnce) {
  // Exactly half a unit away does not count as arrived: the distance must be below 0.5, as with
  // 0.49 further down.
  Customer* c = HeldCustomer(0, kBoarding + Vector3{0.5f, 0, 0});
  // Arrival takes one entry off this list and one off the count. The entry 1 is there twice, to
  // show that only one of the two goes.
  station->PreviousCustomers = {2, 1, 1};
  station->NumOfCustomersOnScene = 3;
  EXPECT_FALSE(ArrivalStep(*c));
  EXPECT_EQ(station->NumOfCustomersOnScene, 3);

  c->transform()->SetPosition(kBoarding + Vector3{0.49f, 0, 0});
  EXPECT_TRUE(ArrivalStep(*c));
  EXPECT_EQ(station->NumOfCustomersOnScene, 2);
  EXPECT_EQ(station->PreviousCustomers, (std::vector<int32_t>{2, 1}));

  // Asking again still reports the arrival but takes nothing more off, so a return that is started
  // twice cannot count the customer off twice.
  EXPECT_TRUE(ArrivalStep(*c));
  EXPECT_EQ(station->NumOfCustomersOnScene, 2);
  EXPECT_EQ(station->PreviousCustomers, (std::vector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace ws
