// The station: which customer comes out of a train, the counters, the buttons and the reset.
#include "core/test_shuffle.h"
#include "platform/base/random.h"
#include "station_fixture.h"

namespace ws {
namespace {

// Drives SpawnCustomers by hand. The record is set as the current train without calling one, so no
// train in the scene adds customers of its own.
class StationSpawnTest : public testing::StationTest {
 protected:
  void SetUp() override {
    LoadStation();
    // The station reads the fixture's record through this pointer, so a test can still change the
    // record's fields. Changes to `options` come too late here, as the station is already loaded.
    game->CurrentTrainInScene = &record;
  }
};

TEST_F(StationSpawnTest, NoSpawnOnceTheStationIsFull) {
  record.MaxCustomersInScene = 2;
  // Four calls against room for two: the third and fourth must change neither the scene nor the
  // counters.
  for (int i = 0; i < 4; ++i) station->SpawnCustomers();
  EXPECT_EQ(Customers().size(), 2u);
  EXPECT_EQ(station->NumOfCustomersOnScene, 2);
  EXPECT_EQ(station->PreviousCustomers.size(), 2u);
  // The customers come out at the record's spawn position, not at the station's own SpawnPosition
  // list.
  for (Customer* c : Customers()) EXPECT_EQ(c->transform()->position(), kTrainSpawn);
}

TEST_F(StationSpawnTest, EachKindWalksTheStationOnceAtATime) {
  // All three kinds are taken while the count is 1 of 3, so it is the kinds and not a full station
  // that stops the spawn.
  station->PreviousCustomers = {1, 2, 3};
  station->NumOfCustomersOnScene = 1;
  station->SpawnCustomers();
  EXPECT_TRUE(Customers().empty());
  EXPECT_EQ(station->NumOfCustomersOnScene, 1);

  // Kind 2 boards: the very next spawn can pick it again.
  station->PreviousCustomers = {1, 3};
  // Only kind 2 is free, so the outcome is certain whatever the generator draws. Its ID goes to
  // the end of the list and the count rises from 1 to 2.
  station->SpawnCustomers();
  ASSERT_EQ(Customers().size(), 1u);
  EXPECT_EQ(Customers()[0]->ID, 2);
  EXPECT_EQ(station->PreviousCustomers, (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(station->NumOfCustomersOnScene, 2);
}

TEST_F(StationSpawnTest, TheSpawnPointIsDrawnEvenWhenNobodyComesOut) {
  record.SpawnPosition = {kTrainSpawn, {1, 6, 0}, {2, 6, 0}};
  TestShuffle::Random();  // its seed comes from the general generator, once
  // Keeps the first use of each template out of the measured stretch, so nothing done only once
  // can shift the sequence of draws.
  for (Template* t : customerTemplates) t->Prototype();
  station->PreviousCustomers = {1, 2, 3};

  Random::InitState(99);
  (void)Random::Range(0, 3);
  // The value that follows exactly one draw among three spawn points. After reseeding, the spawn
  // must use up that one draw and no more, even though all kinds are taken and nobody appears.
  const float expected = Random::value();
  Random::InitState(99);
  station->SpawnCustomers();
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(StationSpawnTest, AFullStationDrawsNothing) {
  record.MaxCustomersInScene = 1;
  // The count alone makes the station full; no customer needs to exist.
  station->NumOfCustomersOnScene = 1;
  Random::InitState(7);
  const float expected = Random::value();
  Random::InitState(7);
  station->SpawnCustomers();
  // The first value after the seed is still unused, so the check for a full station comes before
  // the draw of the spawn point.
  EXPECT_EQ(Random::value(), expected);
}

class StationStartTest : public testing::StationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StationStartTest, ShowsTheStationInterfaceOnceTheTutorialIsDoneAndScansTheGrid) {
  options.tutorialDone = GetParam();
  LoadStation();
  StepFrames(1);
  EXPECT_EQ(stationCanvas->activeSelf(), GetParam());
  EXPECT_EQ(tutorialCanvas->activeSelf(), !GetParam());
  EXPECT_TRUE(grid->scanned());
}
INSTANTIATE_TEST_SUITE_P(TutorialDone, StationStartTest, ::testing::Bool());

class StationStateTest : public testing::StationTest {};

TEST_F(StationStateTest, CallingATrainLocksTheButtonsAndTheResetUnlocksThem) {
  LoadStation();
  int hidden = 0, shown = 0;
  // The events are static and outlive this test, and the lambdas refer to its local counters, so
  // both subscriptions are removed at the end.
  auto hide = StationManager::OnDisableDecorationButtons.Subscribe([&] { ++hidden; });
  auto show = StationManager::OnEnableDecorationButtons.Subscribe([&] { ++shown; });
  // Hidden by hand, so that finding it shown below can only be the work of the reset.
  stationCanvas->SetActive(false);
  game->SpawnTrain();
  EXPECT_FALSE(employeeButton->interactable);
  EXPECT_EQ(hidden, 1);
  ASSERT_NE(engine->Find("Train(Clone)"), nullptr);
  EXPECT_EQ(engine->Find("Train(Clone)")->transform()->position(), station->TrainStartPosition);
  EXPECT_EQ(game->CurrentTrainInScene, &record);

  // Both values are moved away from their resting state, to show that the reset really clears
  // them.
  station->TrainFinishWaitTime = true;
  station->NumOfCustomersOnScene = 2;
  station->ResetStationManager();
  EXPECT_FALSE(station->TrainFinishWaitTime);
  EXPECT_EQ(station->NumOfCustomersOnScene, 0);
  EXPECT_TRUE(employeeButton->interactable);
  EXPECT_TRUE(stationCanvas->activeSelf());
  EXPECT_EQ(shown, 1);
  StationManager::OnDisableDecorationButtons.Unsubscribe(hide);
  StationManager::OnEnableDecorationButtons.Unsubscribe(show);
}

// Every shop and customer hears the game manager's and the shop's events; only the one handed
// over answers, and a listener destroyed has stopped listening.
TEST_F(StationStateTest, OnlyTheCurrentShopAndItsCustomerAnswerAndTheDestroyedNoLonger) {
  LoadStation();
  StepFrames(1);
  // Their trees are paused, so neither customer acts by itself and a change in CustomerCanGO comes
  // from the exit.
  Customer* waiting = HeldCustomer(0, {-4, -2, 0});
  Customer* served = HeldCustomer(1, {4, -2, 0});
  shops[0]->ShopCustomer = waiting;
  shops[1]->ShopCustomer = served;
  game->CurrentShop = shops[1];
  // Both shops hear this exit, but only the second is the CurrentShop. It releases its customer
  // and forgets it, while the first keeps its own.
  game->Exit(true);
  EXPECT_TRUE(served->CustomerCanGO);
  EXPECT_EQ(shops[1]->ShopCustomer, nullptr);
  EXPECT_FALSE(waiting->CustomerCanGO);
  EXPECT_EQ(shops[0]->ShopCustomer, waiting);

  engine->Destroy(station->gameObject());
  for (ShopState* shop : shops) engine->Destroy(shop->gameObject());
  // The frame lets the destruction finish, and with it the unsubscribing that the checks below
  // rely on.
  StepFrames(1);
  game->SpawnTrain();
  EXPECT_EQ(engine->Find("Train(Clone)"), nullptr);
  EXPECT_FALSE(GameManager::OnPlaceTrain.HasSubscribers());
  EXPECT_FALSE(GameManager::OnExitShop.HasSubscribers());
}

TEST_F(StationStateTest, DuringTheTutorialTheResetLeavesTheStationAlone) {
  options.tutorialDone = false;
  LoadStation();
  // Locks the employee button first, so the test can tell that the reset did not unlock it.
  station->DisableShopsButtons();
  station->TrainFinishWaitTime = true;
  station->NumOfCustomersOnScene = 2;
  station->ResetStationManager();
  EXPECT_TRUE(station->TrainFinishWaitTime);
  EXPECT_EQ(station->NumOfCustomersOnScene, 2);
  EXPECT_FALSE(employeeButton->interactable);
  // Hidden since the scene was built, and the reset does not show it while the tutorial runs.
  EXPECT_FALSE(stationCanvas->activeSelf());
}

}  // namespace
}  // namespace ws
