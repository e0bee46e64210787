// The shipped station's train, as the player sees it: the locomotive faces the way it drives
// with its carriages behind it, and while it waits a clock over it counts down its time left.
#include "core/game_manager.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "station/train_customers_data.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

using TrainLookTest = testing::ShippedStationTest;

TEST_F(TrainLookTest, TheLocomotiveLeadsItsCarriagesAndAClockCountsDownTheWait) {
  Tap(At("MainCanvas/TrainStationCanvas/CallTrain"));
  GameObject* train = engine->Find("Train(Clone)");
  ASSERT_NE(train, nullptr);
  StepSeconds(1);
  // It drives in from the left: the left-facing picture is turned to the right.
  EXPECT_TRUE(train->GetComponent<SpriteRenderer>()->flipX);
  const float head = train->transform()->position().x;
  for (const char* car : {"Carriage 1", "Carriage 2", "Carriage 3"})
    EXPECT_LT(train->transform()->Find(car)->position().x, head) << car << " is behind the locomotive";
  EXPECT_FALSE(At("Train(Clone)/WaitClock")->activeSelf()) << "no clock while it drives in";

  // At the platform, once its customers are out, the clock shows the seconds left.
  GameObject* clock = nullptr;
  for (float t = 0; t < 60 && !clock; t += kFrame) {
    StepFrames(1);
    if (At("Train(Clone)/WaitClock")->activeSelf()) clock = At("Train(Clone)/WaitClock");
  }
  ASSERT_NE(clock, nullptr);
  Text* seconds = clock->transform()->Find("Seconds")->gameObject()->GetComponent<Text>();
  const int first = std::stoi(seconds->text);
  EXPECT_LE(first, static_cast<int>(GameManager::Instance->CurrentTrainInScene->TrainDuration));
  StepSeconds(5);
  EXPECT_EQ(std::stoi(seconds->text), first - 5);
}

}  // namespace
}  // namespace ws
