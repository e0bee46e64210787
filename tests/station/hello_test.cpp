// Hello, station: a called train drives in and lets its customers out. The station manager
// hears the game manager's call (GameManager::OnPlaceTrain), copies the record's train at the
// start of the track and locks the shop buttons; the train's behaviour tree drives it to the
// stop and spawns customers, each of a kind not already on the station.
#include <set>

#include "station/station_fixture.h"

namespace ws {
namespace {

using HelloStation = testing::StationTest;

TEST_F(HelloStation, ACalledTrainDrivesInAndLetsItsCustomersOut) {
  options.numCustomers = 2;
  options.maxCustomersInScene = 2;
  LoadStation();
  StepFrames(1);
  EXPECT_EQ(game->Shops.size(), 2u);  // each shop joins the station once, at its start

  game->SpawnTrain();  // what a spent ticket does
  EXPECT_FALSE(employeeButton->interactable);
  ASSERT_NE(TrainTree(), nullptr);
  StepFrames(1);
  EXPECT_EQ(TrainPhase(), 0);  // driving in

  ASSERT_TRUE(StepUntil([&] { return Customers().size() == 2; }, 30));
  EXPECT_EQ(station->NumOfCustomersOnScene, 2);
  const std::set<int32_t> kinds(station->PreviousCustomers.begin(), station->PreviousCustomers.end());
  EXPECT_EQ(kinds.size(), 2u);
}

}  // namespace
}  // namespace ws
