// A customer that wants to be patted: the petting window, the payment and the walk back.
#include "station/station_fixture.h"

namespace ws {
namespace {

class PatVisitTest : public testing::StationTest {
 protected:
  void SetUp() override {
    // With no ordinary kinds, kind 0 is the pat customer, which is what makes the cast below
    // valid.
    options.customerKinds = 0;
    options.patCustomerKinds = 1;
    options.strollTime = 0.2f;
    options.pettingTime = 5;
    LoadStation();
    StepFrames(1);
    customer = static_cast<PatCustomer*>(PlaceCustomer(0, {-6, -2, 0}));
    display = customer->transform()->Find("PatCanvas")->gameObject();
  }
  std::vector<CoinTown*> PickUps() const { return engine->FindObjectsOfType<CoinTown>(); }

  PatCustomer* customer = nullptr;
  GameObject* display = nullptr;
};

TEST_F(PatVisitTest, PatsToTheThresholdPayAndCloseTheWindowAtOnce) {
  ASSERT_TRUE(StepUntil([&] { return customer->StartPatCounter; }, 5));
  EXPECT_TRUE(display->activeSelf());
  while (customer->currentProgress() < 0.95f) customer->UpdateProgressBar();  // above the threshold after the decay
  // Pats only raise the progress. The win is noticed on the frame tick, and the tree closes the
  // window one frame after that.
  StepFrames(1);
  EXPECT_TRUE(customer->hasWon());
  ASSERT_EQ(PickUps().size(), 1u);
  EXPECT_EQ(PickUps()[0]->CoinReward, 50);
  StepFrames(1);
  EXPECT_FALSE(display->activeSelf());
  EXPECT_TRUE(customer->AI->canMove);
  // The customer is destroyed when it boards. The Ref then tests false, while the plain pointer
  // must not be used any more.
  Ref<Customer> ref(customer);
  ASSERT_TRUE(StepUntil([&] { return !ref; }, 30));
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
}

TEST_F(PatVisitTest, AnUnpattedCustomerLeavesWhenTheWindowCloses) {
  ASSERT_TRUE(StepUntil([&] { return customer->StartPatCounter; }, 5));
  // StepUntil returned as the window opened, so 4.9 and then 5.1 seconds bracket the petting time
  // of 5.
  StepSeconds(4.9f);
  EXPECT_TRUE(display->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(display->activeSelf());
  EXPECT_FALSE(customer->StartPatCounter);
  EXPECT_EQ(customer->AI->destination, kBoarding);
  Ref<Customer> ref(customer);
  ASSERT_TRUE(StepUntil([&] { return !ref; }, 30));
  // Boarding without a win leaves nothing to pick up.
  EXPECT_TRUE(PickUps().empty());
}

TEST_F(PatVisitTest, TheTrainsCallBackClosesThePettingWindowAndHurriesTheCustomerBack) {
  ASSERT_TRUE(StepUntil([&] { return customer->StartPatCounter; }, 5));
  // The call-back is raised by hand while the window is open, well before its five seconds are
  // over.
  station->TrainFinishWaitTime = true;
  StepFrames(1);
  EXPECT_FALSE(display->activeSelf());
  // 8 is the hurried speed, which is why ten seconds are enough for the way back here, against 30
  // in the tests above.
  EXPECT_EQ(customer->AI->maxSpeed, 8);
  Ref<Customer> ref(customer);
  ASSERT_TRUE(StepUntil([&] { return !ref; }, 10));
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
}

}  // namespace
}  // namespace ws
