// The fruit stand's registered scene, from its shipped data, played through the real input: the
// steering buttons are held by a finger (or the arrow keys), and whatever way the hold ends,
// the basket stops. The bot's strategy plays it to the end, and now and then lets a fruit go.
#include <vector>

#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/fruit_catching/frutta.h"
#include "minigames/fruit_catching/fruit_catching_builder.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_fixture.h"
#include "platform/input/input.h"
#include "strategy_play.h"

namespace ws {
namespace {

class FruitCatchingSceneTest : public testing::MinigameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::KeepShippedMinigameContent());
    ASSERT_NO_FATAL_FAILURE(Open(kFruitCatchingScene));
    basket = CestoFrutta::Instance;
    ASSERT_NE(basket, nullptr);
  }
  Input& input() { return engine->Get<Input>(); }
  Vector2 Button(const char* name) { return ScreenOf(std::string("FruitCatchingCanvas/PlayArea/") + name); }
  float X() const { return basket->transform()->localPosition().x; }
  void UntilStarted() {
    for (int i = 0; i < 600 && !basket->StartTimer; ++i) StepFrames(1);
    ASSERT_TRUE(basket->StartTimer);
  }
  CestoFrutta* basket = nullptr;
};

TEST_F(FruitCatchingSceneTest, AHeldButtonSteersTheBasketAndEveryWayItsHoldEndsStopsIt) {
  const Vector2 right = Button("MoveRight"), left = Button("MoveLeft");
  basket->CancelInvoke();  // nothing falls: only the steering counts here
  UntilStarted();
  struct Case {
    const char* name;
    Vector2 at;
    float way;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"lifted off the button", right, 1, [&] { input().FeedTouchMove(0, {640, 360}); input().FeedFrameBreak(); input().FeedTouchEnd(0, {640, 360}); }},
      {"cancelled", left, -1, [&] { input().FeedTouchCancel(0); }},
      {"focus lost", right, 1, [&] { input().FeedReleaseAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basket->transform()->SetLocalPosition({0, basket->transform()->localPosition().y, 0});
    input().FeedTouchBegin(0, c.at);
    StepFrames(1);
    StepSeconds(0.3f);
    EXPECT_NEAR(X(), c.way * CestoFrutta::kBasketSpeed * 0.3f, 0.2f);
    c.end();
    StepFrames(3);
    const float stopped = X();
    StepSeconds(0.3f);
    EXPECT_EQ(X(), stopped);
  }

  // The arrow keys hold the buttons on desktop; both at once hold the basket still.
  basket->transform()->SetLocalPosition({0, basket->transform()->localPosition().y, 0});
  input().FeedKey(KeyCode::LeftArrow, true);
  StepSeconds(0.2f);
  EXPECT_NEAR(X(), -2, 0.2f);
  input().FeedKey(KeyCode::RightArrow, true);
  StepFrames(2);
  const float held = X();
  StepSeconds(0.3f);
  EXPECT_EQ(X(), held);
}

TEST_F(FruitCatchingSceneTest, WhatFallsBelongsToTheMinigameAndGoesWithIt) {
  StepSeconds(1.5f);
  std::vector<Frutta*> fruit = engine->FindObjectsOfType<Frutta>();
  ASSERT_FALSE(fruit.empty());
  EXPECT_EQ(fruit.front()->gameObject()->scene(), engine->GetSceneByName(kFruitCatchingScene));
  EXPECT_LT(fruit.front()->transform()->position().y, MinigameFrame::kWorldOrigin.y + 100);  // far from the station
  UntilStarted();
  Tap(ScreenOf("FruitCatchingCanvas/Leave"));
  StepSeconds(0.5f);
  EXPECT_EQ(engine->GetSceneByName(kFruitCatchingScene), nullptr);
  EXPECT_TRUE(engine->FindObjectsOfType<Frutta>(true).empty());
}

TEST_F(FruitCatchingSceneTest, TheBotCatchesEveryFruitWithoutMistakesAndLetsOneFallWhenItMakesOne) {
  EXPECT_TRUE(testing::PlayWithStrategy(*engine, kFruitCatchingScene, *session, 0, 1));
  EXPECT_FALSE(CestoFrutta::Instance->GameFinished);
  StepSeconds(2);
  ASSERT_NO_FATAL_FAILURE(Open(kFruitCatchingScene));
  EXPECT_FALSE(testing::PlayWithStrategy(*engine, kFruitCatchingScene, *session, 1, 3));
  EXPECT_TRUE(CestoFrutta::Instance->GameFinished);
}

}  // namespace
}  // namespace ws
