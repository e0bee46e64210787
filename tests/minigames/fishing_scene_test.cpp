// The fishing pond's registered scene, from its shipped data, played through the real input: a
// finger (or the mouse, or the keys) on the stick steers the hook onto the fish, and a tap on
// the pick button judges the catch. The bot's strategy plays it to the end, and now and then
// gets it wrong on purpose.
#include <cmath>

#include "minigames/fishing/fish.h"
#include "minigames/fishing/fish_manager.h"
#include "minigames/fishing/fishing_builder.h"
#include "minigames/fishing/small_line_fishing.h"
#include "minigames/fishing/test_move_sprite.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/launcher_slide.h"
#include "minigames/minigame_fixture.h"
#include "platform/input/input.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/on_screen_stick.h"
#include "strategy_play.h"

namespace ws {
namespace {

class FishingSceneTest : public testing::MinigameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::KeepShippedMinigameContent());
    ASSERT_NO_FATAL_FAILURE(Open(kFishingScene));
    manager = FishManager::Instance;
    ASSERT_NE(manager, nullptr);
    Scene* scene = engine->GetSceneByName(kFishingScene);
    for (const auto& o : engine->objects()) {
      if (o->scene() != scene) continue;
      if (auto* h = o->GetComponent<TestMoveSprite>()) hook = h;
      if (auto* f = o->GetComponent<Fish>()) fish = f;
      if (auto* s = o->GetComponent<OnScreenStick>()) stick = s;
      if (auto* m = o->GetComponent<SmallLineFishing>()) marker = m;
    }
    ASSERT_TRUE(hook && fish && stick && marker);
  }
  Input& input() { return engine->Get<Input>(); }
  Vector2 StickCentre() const { return GetRectTransform(stick->gameObject())->worldRect().center(); }
  float StickRadius() const { return GetRectTransform(stick->gameObject())->worldRect().width * 0.5f; }
  bool Hooked() const { return hook->PickFishButton->gameObject()->activeInHierarchy(); }
  /// Holds a finger on the stick toward the fish until the hook is on it.
  void SteerOntoTheFish() {
    for (int i = 0; i < 600 && !Hooked(); ++i) {
      const Vector3 way = fish->transform()->localPosition() - hook->transform()->localPosition();
      input().FeedTouchMove(3, StickCentre() + Vector2{way.x, way.y}.normalized() * StickRadius() * 0.5f);
      if (i == 0) input().FeedTouchBegin(3, StickCentre());
      StepFrames(1);
    }
    input().FeedTouchEnd(3, StickCentre());
    StepFrames(2);
  }
  float Gap() const { return std::fabs(marker->transform()->localPosition().y - marker->TargetBarPos->transform()->localPosition().y); }
  Vector2 PickButton() const { return GetRectTransform(hook->PickFishButton->gameObject())->worldRect().center(); }

  FishManager* manager = nullptr;
  TestMoveSprite* hook = nullptr;
  Fish* fish = nullptr;
  OnScreenStick* stick = nullptr;
  SmallLineFishing* marker = nullptr;
};

TEST_F(FishingSceneTest, HelloFishingSteerTheHookOntoTheFishThenPullWithTheMarkerOnTheLine) {
  // The pond lies in the scene's own world, far from the station; the fish jumps within it.
  EXPECT_LT(fish->transform()->position().y, MinigameFrame::kWorldOrigin.y + 100);
  StepSeconds(0.6f);
  const Vector3 jumped = fish->transform()->localPosition();
  EXPECT_GE(jumped.x, Fish::kMinX);
  EXPECT_LE(jumped.y, Fish::kMaxY);

  SteerOntoTheFish();  // already during the launcher's intro if the fish is near
  ASSERT_TRUE(Hooked());
  for (int i = 0; i < 600 && !manager->StartTimer; ++i) StepFrames(1);
  for (int i = 0; i < 600 && Gap() > marker->MinYDistance * 0.3f; ++i) StepFrames(1);
  input().Tap(PickButton());
  StepFrames(2);
  EXPECT_TRUE(session->won());
  EXPECT_TRUE(Under("FishingCanvas", "VictoryText")->activeSelf());
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);  // the visit ended as a win
}

TEST_F(FishingSceneTest, APullFarFromTheLineLosesAndThePondStopsTheRod) {
  SteerOntoTheFish();
  ASSERT_TRUE(Hooked());
  for (int i = 0; i < 600 && Gap() < marker->MinYDistance * 3; ++i) StepFrames(1);
  input().Tap(PickButton());
  StepFrames(2);
  EXPECT_TRUE(session->ended());
  EXPECT_FALSE(session->won());
  EXPECT_TRUE(Under("FishingCanvas", "LoseImage")->activeSelf());
  // The frame leaves 1.3 s after the end: before then the last shake has run out, and the
  // next shake call starts none.
  StepSeconds(1.0f);
  ASSERT_NE(engine->GetSceneByName(kFishingScene), nullptr);
  hook->ShakeCanna();
  EXPECT_FALSE(hook->shakeTween().IsPlaying());
}

TEST_F(FishingSceneTest, APullDuringTheIntroStandsWhenTheClocksStartComesAfterIt) {
  // Late enough in the intro that the launcher's start comes before the frame leaves.
  const float opened = engine->time().time;
  StepSeconds(0.9f);
  hook->transform()->SetLocalPosition(fish->transform()->localPosition());
  StepFrames(2);
  ASSERT_TRUE(Hooked());
  Transform* line = marker->TargetBarPos->transform();
  line->SetLocalPosition({line->localPosition().x, marker->transform()->localPosition().y, 0});
  input().Tap(PickButton());
  StepFrames(2);
  ASSERT_FALSE(manager->StartTimer);
  EXPECT_TRUE(session->won());

  StepSeconds(opened + LauncherSlide::kSlideSeconds + LauncherSlide::kRestSeconds + 0.1f - engine->time().time);
  ASSERT_FALSE(customer->CustomerCanGO) << "the frame left before the launcher's start";
  EXPECT_FALSE(manager->StartTimer);
  EXPECT_TRUE(session->won());
  EXPECT_TRUE(Under("FishingCanvas", "VictoryText")->activeSelf());
  EXPECT_FALSE(Under("FishingCanvas", "LoseImage")->activeSelf());
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);
}

TEST_F(FishingSceneTest, TheMouseDragsTheStickAndTheArrowKeysSteerTheHookToo) {
  const Vector3 start = hook->transform()->localPosition();
  input().FeedMousePosition(StickCentre() + Vector2{0, StickRadius() * 0.5f});
  input().FeedMouseButton(0, true);
  StepSeconds(0.5f);
  input().FeedMouseButton(0, false);
  StepFrames(2);
  const Vector3 up = hook->transform()->localPosition();
  EXPECT_NEAR(up.y - start.y, hook->HorizontalSpeed * 0.5f, hook->HorizontalSpeed * 0.05f);
  EXPECT_NEAR(up.x, start.x, 1e-3);

  input().FeedKey(KeyCode::LeftArrow, true);
  StepSeconds(0.5f);
  input().FeedKey(KeyCode::LeftArrow, false);
  StepFrames(2);
  EXPECT_NEAR(hook->transform()->localPosition().x - up.x, -hook->HorizontalSpeed * 0.5f, hook->HorizontalSpeed * 0.05f);
}

TEST_F(FishingSceneTest, TheBotWinsWithoutMistakesAndPullsAtTheWrongMomentWhenItMakesOne) {
  EXPECT_TRUE(testing::PlayWithStrategy(*engine, kFishingScene, *session, 0, 1));
  StepSeconds(2);
  ASSERT_NO_FATAL_FAILURE(Open(kFishingScene));
  EXPECT_FALSE(testing::PlayWithStrategy(*engine, kFishingScene, *session, 1, 2));
  EXPECT_TRUE(session->ended());  // judged by a pull, not by the clock
  EXPECT_GT(FishManager::Instance->currentTime(), 0);
}

}  // namespace
}  // namespace ws
