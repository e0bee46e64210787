// One whole train, from the call to the summary: customers come out, wish, get picked and
// served, the time runs out, everybody boards, the train leaves and the station resets.
#include <set>

#include "station/station_fixture.h"

namespace ws {
namespace {

class TrainFlowTest : public testing::StationTest {
 protected:
  void SetUp() override {
    options.numCustomers = 3;
    options.maxCustomersInScene = 3;
    options.trainDuration = 15;
    options.strollTime = 1;
    options.thinkingTime = 0.5f;
    LoadStation();
    StepFrames(1);
  }
  static bool Wishing(Customer* c) {
    Transform* bar = c->transform()->Find("WishCanvas")->Find("Wishbar");
    return c->Shop && !c->CustomerChosen && bar->gameObject()->activeInHierarchy();
  }
};

TEST_F(TrainFlowTest, ATrainFromTheCallToTheSummary) {
  game->SpawnTrain();
  EXPECT_FALSE(employeeButton->interactable);
  int served = 0;
  std::set<uint64_t> seen;
  for (float t = 0; t < 120 && TrainTree(); t += kFrame) {
    for (Customer* c : Customers()) seen.insert(c->GetInstanceID());
    ASSERT_LE(game->NumberOfShopsOccupied, 2);
    ASSERT_GE(station->NumOfCustomersOnScene, 0);
    ShopState* open = game->CurrentShop.get();
    if (!open) {
      for (Customer* c : Customers())
        if (Wishing(c)) {
          c->CustomerIsChosen();
          break;
        }
    } else if (Customer* at = open->ShopCustomer.get();
               at && at->AI->reachedDestination() && engine->GetSceneByName("Mini")) {
      game->Exit(true);  // the victory screen's call
      ++served;
    }
    StepFrames(1);
  }
  ASSERT_EQ(TrainTree(), nullptr) << "the train never left";
  EXPECT_GE(seen.size(), 3u);
  EXPECT_GE(served, 1);
  EXPECT_TRUE(Customers().empty());
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
  EXPECT_TRUE(station->PreviousCustomers.empty());
  EXPECT_FALSE(station->TrainFinishWaitTime);
  EXPECT_EQ(game->NumberOfShopsOccupied, 0);
  EXPECT_TRUE(employeeButton->interactable);
  EXPECT_EQ(game->TotalTrainCompletedAd, 1);

  // The pick-ups left lying paid in by themselves before the summary read the bank.
  StepSeconds(0.5f);
  EXPECT_EQ(bank->Guadagno, served * options.shopEarnings);
  EXPECT_TRUE(summaryPanel->activeSelf());
}

}  // namespace
}  // namespace ws
