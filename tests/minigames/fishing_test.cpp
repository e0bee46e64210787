// Fishing: the hook steered by the input map's axes in the fixed step, the fish that jumps and
// holds still while hooked, the marker and its judgement, the rod's shake, the clock and the
// line. Contacts come from the real physics step.
#include <cmath>
#include <functional>
#include <string>

#include "minigames/fishing/fish.h"
#include "minigames/fishing/fish_manager.h"
#include "minigames/fishing/grabbbling.h"
#include "minigames/fishing/small_line_fishing.h"
#include "minigames/fishing/sprite_line.h"
#include "minigames/fishing/test_move_sprite.h"
#include "platform/input/input.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/hold_button.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

class FishingTest : public testing::ShopTest {
 protected:
  void SetUp() override {
    LoadStation();
    engine->Get<Input>();  // ready from the first frame on
  }

  /// An object configured before it wakes, as a scene's data would be.
  template <class T>
  T* Make(const std::string& name, std::function<void(T&)> configure = {}, Transform* parent = nullptr) {
    GameObject* g = CreateUiObject(*engine, name, parent);
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    if (configure) configure(*c);
    g->SetActive(true);
    return c;
  }

  /// The pond: the controller with its screens, the hook at the origin, the fish far away, the
  /// bar with its marker and target (hidden), the rod and the pick-fish button.
  void BuildPond(bool sfx = true) {
    game->SFXOn = sfx;
    victory = engine->CreateObject("VictoryText");
    victory->SetActive(false);
    lose = engine->CreateObject("LoseImage");
    lose->SetActive(false);
    GameObject* bgmObject = engine->CreateObject("FishBGM");
    bgm = bgmObject->AddComponent<AudioSource>();
    bgm->clip = "Pond";
    manager = Make<FishManager>("FishManager", [&](FishManager& m) {
      m.StartSeconds = 20;
      m.VictoryText = victory;
      m.LoseImage = lose;
      m.FishBGM = bgm;
    });

    fish = Make<Fish>("Fish", [](Fish& f) {
      f.gameObject()->tag = "Fish";
      f.transform()->SetPosition({15, 15, 0});
      f.gameObject()->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    });

    canvas = CreateCanvas(*engine, "PondCanvas", 50);
    rod = GetRectTransform(CreateUiObject(*engine, "Canna", canvas->transform()));
    rod->SetAnchoredPosition({300, 200});
    bar = CreateUiObject(*engine, "FishingBar", canvas->transform());
    target = CreateUiObject(*engine, "Target", bar->transform());
    marker = Make<SmallLineFishing>("Marker", [&](SmallLineFishing& s) {
      s.MaxY = 1.1f;
      s.MinY = -1.1f;
      s.YVelocity = 2;
      s.MinYDistance = 0.25f;
      s.TargetBarPos = target;
    }, bar->transform());
    bar->SetActive(false);
    pick = Make<HoldButton>("PickFish", [&](HoldButton& b) { b.onPress.Subscribe([&] { marker->StopMoveUpAndDown(); }); },
                            canvas->transform());
    pick->gameObject()->SetActive(false);

    hook = Make<TestMoveSprite>("Hook", [&](TestMoveSprite& h) {
      h.HorizontalSpeed = 10;
      h.MinX = -30;
      h.MaxX = 30;
      h.MinY = -10;
      h.MaxY = 20;
      h.PickFishButton = pick;
      h.FishingBar = bar;
      h.fish = fish;
      h.Canna = rod;
      h.SmallLine = marker;
      auto* c = h.gameObject()->AddComponent<CircleCollider2D>();
      c->SetIsTrigger(true);
      c->SetRadius(0.5f);
    });
  }

  void DestroyPond() {
    for (Component* c : std::initializer_list<Component*>{manager, hook, fish, canvas, victory->transform(),
                                                          lose->transform(), bgm})
      engine->Destroy(c->gameObject());
    StepFrames(1);
  }
  Vector3 HookAt() const { return hook->transform()->position(); }
  void Push(float x, float y) {
    engine->Get<Input>().FeedAxis("Horizontal", x);
    engine->Get<Input>().FeedAxis("Vertical", y);
  }
  /// Puts the hook on the fish (or `p`) between frames; the next physics step sees it.
  void Teleport(TestMoveSprite* h, Vector3 p) { h->transform()->SetPosition(p); }
  bool Hooked() const { return bar->activeSelf() && pick->gameObject()->activeSelf(); }

  FishManager* manager = nullptr;
  Fish* fish = nullptr;
  TestMoveSprite* hook = nullptr;
  SmallLineFishing* marker = nullptr;
  HoldButton* pick = nullptr;
  GameObject* victory = nullptr;
  GameObject* lose = nullptr;
  GameObject* bar = nullptr;
  GameObject* target = nullptr;
  RectTransform* rod = nullptr;
  Canvas* canvas = nullptr;
  AudioSource* bgm = nullptr;
};

TEST_F(FishingTest, AnyPushMovesTheHookAtFullSpeedACentredStickHoldsItAndItsLimitsHold) {
  BuildPond();
  struct Case {
    const char* name;
    Vector2 push;
    float seconds;
    Vector3 expected;
  };
  // 0.5 s of fixed steps at 10 units a second, from the origin (the limits are ±30 × −10..20).
  const Case cases[] = {
      {"slight push right", {0.01f, 0}, 0.5f, {5, 0, 0}},
      {"slight push diagonal", {0.0001f, 0.0001f}, 0.5f, {5 / std::sqrt(2.f), 5 / std::sqrt(2.f), 0}},
      {"centred", {0, 0}, 0.5f, {0, 0, 0}},
      {"below the dead length", {0.000005f, 0}, 0.5f, {0, 0, 0}},
      {"full push into a corner", {-1, 1}, 6, {-30, 20, 0}},
      {"full push down", {0, -1}, 4, {0, -10, 0}},
  };
  for (const Case& c : cases) {
    Teleport(hook, {});
    Push(c.push.x, c.push.y);
    engine->StepSeconds(c.seconds, 0.02f);  // one fixed step a frame
    EXPECT_NEAR(HookAt().x, c.expected.x, 0.02f) << c.name;
    EXPECT_NEAR(HookAt().y, c.expected.y, 0.02f) << c.name;
  }
  EXPECT_FALSE(manager->StartTimer);  // all of it before the minigame's clock runs
}

TEST_F(FishingTest, TheHookWaitsForTheInputToBeReady) {
  engine->Get<Input>().SetReady(false);
  BuildPond();
  Push(1, 0);
  engine->StepSeconds(0.5f, 0.02f);
  EXPECT_EQ(HookAt(), Vector3{});
}

TEST_F(FishingTest, TheFishHoldsStillWhileHookedAndJumpsAgainAfterTheHookLeaves) {
  BuildPond();
  const Vector3 start = fish->transform()->position();
  StepSeconds(0.45f);
  EXPECT_EQ(fish->transform()->position(), start);
  StepSeconds(0.1f);  // the first jump, 0.5 s after the start
  Vector3 jumped = fish->transform()->position();
  EXPECT_NE(jumped, start);
  EXPECT_GE(jumped.x, Fish::kMinX);
  EXPECT_LE(jumped.x, Fish::kMaxX);
  EXPECT_GE(jumped.y, Fish::kMinY);
  EXPECT_LE(jumped.y, Fish::kMaxY);

  Teleport(hook, jumped);
  StepFrames(2);
  EXPECT_TRUE(Hooked());
  EXPECT_FALSE(fish->FishCanMove);
  EXPECT_TRUE(marker->moveLine());
  StepSeconds(10.5f);  // a jump came and went
  EXPECT_EQ(fish->transform()->position(), jumped);
  EXPECT_TRUE(Hooked());

  Teleport(hook, jumped + Vector3{6, 0, 0});
  StepFrames(2);
  EXPECT_FALSE(Hooked());
  EXPECT_TRUE(fish->FishCanMove);
  EXPECT_TRUE(marker->moveLine());  // the marker keeps its motion state
  StepSeconds(10);
  EXPECT_NE(fish->transform()->position(), jumped);
}

TEST_F(FishingTest, AFishThatJumpsOntoOrOffTheHookStillEntersAndLeavesIt) {
  BuildPond();
  Teleport(hook, {-5, 5, 0});
  StepFrames(2);
  ASSERT_FALSE(Hooked());
  fish->transform()->SetPosition({-5, 5, 0});  // what a jump does
  StepFrames(2);
  EXPECT_TRUE(Hooked());
  fish->FishCanMove = true;
  fish->transform()->SetPosition({10, 10, 0});
  StepFrames(2);
  EXPECT_FALSE(Hooked());
}

TEST_F(FishingTest, TheMarkerTurnsOnlyOnceItHasPassedALimit) {
  BuildPond();
  bar->SetActive(true);
  marker->MoveUpAndDown();
  // 0.1 units a frame at 0.05 s frames: from 1.05 it goes to 1.15, past MaxY, and only then turns.
  marker->transform()->SetLocalPosition({0, 1.05f, 0});
  StepFrames(1, 0.05f);
  EXPECT_NEAR(marker->transform()->localPosition().y, 1.15f, 1e-5);
  EXPECT_FALSE(marker->changeDir);
  StepFrames(1, 0.05f);
  EXPECT_NEAR(marker->transform()->localPosition().y, 1.05f, 1e-5);
  marker->transform()->SetLocalPosition({0, -1.05f, 0});
  StepFrames(1, 0.05f);
  EXPECT_NEAR(marker->transform()->localPosition().y, -1.15f, 1e-5);
  EXPECT_TRUE(marker->changeDir);
}

TEST_F(FishingTest, AStopAtExactlyMinYDistanceFromTheTargetWinsAndFartherLoses) {
  struct Case {
    float markerY;
    bool wins;
  };
  // The target at 0.5, MinYDistance 0.25: all exact in binary.
  const Case cases[] = {{0.75f, true}, {0.25f, true}, {0.5f, true}, {0.7501f, false}, {0.2499f, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markerY);
    BuildPond();  // a fresh pond for each stop: a minigame ends once
    StepFrames(1);
    target->transform()->SetLocalPosition({0, 0.5f, 0});
    marker->transform()->SetLocalPosition({0, c.markerY, 0});
    marker->MoveUpAndDown();
    manager->StartTimer = true;
    pick->onPress.Raise();
    EXPECT_FALSE(marker->moveLine());
    EXPECT_TRUE(manager->StopTimeCounter);
    EXPECT_EQ(victory->activeSelf(), c.wins);
    EXPECT_EQ(lose->activeSelf(), !c.wins);
    StepFrames(3);  // the judged flag in later frames does not end it again
    EXPECT_EQ(victory->activeSelf(), c.wins);
    EXPECT_EQ(lose->activeSelf(), !c.wins);
    DestroyPond();
  }
}

TEST_F(FishingTest, TheTargetLineLandsWithinItsRangeAtZeroDepth) {
  BuildPond();
  target->transform()->SetLocalPosition({0.3f, 0, 5});
  for (int i = 0; i < 50; ++i) {
    marker->Start();
    const Vector3 p = target->transform()->localPosition();
    EXPECT_GE(p.y, SmallLineFishing::kTargetMinY);
    EXPECT_LE(p.y, SmallLineFishing::kTargetMaxY);
    EXPECT_EQ(p.x, 0.3f);
    EXPECT_EQ(p.z, 0);
  }
}

TEST_F(FishingTest, TheRodShakesEveryTwoSecondsWhileHookedAndStopsOnceTheFishIsJudged) {
  BuildPond();
  StepFrames(1);
  const Vector2 rest = rod->anchoredPosition();
  Teleport(hook, fish->transform()->position());
  StepFrames(2);
  ASSERT_TRUE(Hooked());
  EXPECT_TRUE(hook->shakeTween().IsPlaying());
  StepSeconds(0.1f);
  EXPECT_NE(rod->anchoredPosition(), rest);
  StepSeconds(0.6f);
  EXPECT_FALSE(hook->shakeTween().IsPlaying());
  EXPECT_EQ(rod->anchoredPosition(), rest);
  StepSeconds(1.4f);  // the next shake, 2 s after the first
  EXPECT_TRUE(hook->shakeTween().IsPlaying());

  // Judged in the middle of a shake: the next call ends it by completing it, the rod at rest
  // at once, and starts no other.
  StepSeconds(0.1f);
  ASSERT_NE(rod->anchoredPosition(), rest);
  manager->StartTimer = true;
  marker->StopMoveUpAndDown();
  hook->ShakeCanna();
  EXPECT_FALSE(hook->shakeTween().IsPlaying());
  EXPECT_EQ(rod->anchoredPosition(), rest);
  StepSeconds(2.1f);  // the repeating call came again
  EXPECT_FALSE(hook->shakeTween().IsPlaying());
  EXPECT_EQ(rod->anchoredPosition(), rest);
}

TEST_F(FishingTest, TheClockRunsOnlyOnceStartedAndItsEndLosesOnce) {
  BuildPond();
  StepSeconds(3);
  EXPECT_EQ(manager->currentTime(), 20);
  manager->StartTimer = true;
  StepSeconds(19.9f);
  EXPECT_FALSE(lose->activeSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_FALSE(victory->activeSelf());
  EXPECT_FALSE(manager->StartTimer);
  // A late pick cannot turn it into a win.
  marker->StopMoveUpAndDown();
  EXPECT_FALSE(victory->activeSelf());
}

class FishingSoundTest : public FishingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FishingSoundTest, ThePondsSoundAndTheHookingSoundFollowTheSoundEffectsSwitch) {
  GameObject* feedback = engine->CreateObject("Feedback");
  auto* sound = feedback->AddComponent<AudioSource>();
  sound->clip = "Splash";
  game->BGMOn = !GetParam();  // the music switch plays no part
  BuildPond(GetParam());
  hook->SoundFeedback = sound;
  Teleport(hook, fish->transform()->position());
  StepFrames(2);
  ASSERT_TRUE(Hooked());
  EXPECT_EQ(Plays("Pond"), GetParam() ? 1 : 0);
  EXPECT_EQ(Plays("Splash"), GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, FishingSoundTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "SfxOn" : "SfxOff"; });

TEST_F(FishingTest, TheLineRunsFromTheRodsTipToTheHookEveryFrame) {
  BuildPond();
  GameObject* tip = engine->CreateObject("Tip");
  tip->transform()->SetPosition({-2, 8, 0});
  GameObject* lineObject = engine->CreateObject("Line");
  lineObject->SetActive(false);
  lineObject->AddComponent<SpriteRenderer>()->sprite = Sprites::White();
  auto* line = lineObject->AddComponent<SpriteLine>();
  line->width = 0.2f;
  auto* grab = lineObject->AddComponent<Grabbbling>();
  grab->gunTip = tip;
  grab->Target = hook->gameObject();
  lineObject->SetActive(true);
  Push(1, 0);
  for (int i = 0; i < 3; ++i) {
    StepFrames(1);
    EXPECT_EQ(line->GetPosition(0), (Vector3{-2, 8, 0}));
    EXPECT_EQ(line->GetPosition(1), HookAt());
  }
  // Drawn as the sprite stretched between them.
  const Vector3 a = line->GetPosition(0), b = line->GetPosition(1);
  EXPECT_NEAR(lineObject->transform()->position().x, (a.x + b.x) / 2, 1e-4);
  EXPECT_NEAR(lineObject->transform()->localScale().x * lineObject->GetComponent<SpriteRenderer>()->size().x,
              (b - a).magnitude(), 1e-4);
}

}  // namespace
}  // namespace ws
