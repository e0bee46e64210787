// Hello, scenes: the shipped station, assembled from the designer's files. A scene builder
// (src/scenes/station_scene.cpp) creates the objects, adds the components and binds the
// controls; every value comes from data/ (scenes/content.h reads it). The build list is
// registered in one place (scenes::RegisterGameScenes, which support/shipped_station.h calls
// before it loads "Main 1"), and the station answers a player's tap at once. A game without a
// save is a new player's: the captain's tutorial, whose first train comes free.
#include "core/economy_manager.h"
#include "core/ticket_manager.h"
#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "scenes/content.h"
#include "shops/shop_state.h"
#include "support/engine_fixture.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using HelloScenes = testing::EngineTest;

TEST_F(HelloScenes, TheStationIsBuiltFromTheDataAndATapOnItsButtonCallsATrain) {
  ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));
  const content::Station& data = content::Current().station;

  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, 0);
  EXPECT_EQ(engine->FindObjectsOfType<ShopState>(true).size(), data.shops.size());
  EXPECT_EQ(engine->Find("Tutorial Train(Clone)"), nullptr);

  StepSeconds(3);  // the camera's intro, after which the interface answers
  GameObject* call = engine->Find("MainCanvas/SafeArea/StationTutorialCanvas/CallTrain");
  ASSERT_NE(call, nullptr);
  Input::current().Tap(GetRectTransform(call)->worldRect().center());
  StepFrames(3);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 0);
  EXPECT_NE(engine->Find("Tutorial Train(Clone)"), nullptr);
}

}  // namespace
}  // namespace ws
