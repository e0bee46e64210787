// Ice mixer: throws fly as Box2D bodies and are judged by the zones they land in; the lid is
// turned by the mixer's animator and its collider decides which zone a throw reaches.
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "minigames/ice_mixer/ice_ball.h"
#include "minigames/ice_mixer/ice_bomb.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_mixer/ice_mixer_play.h"
#include "minigames/ice_mixer/start_ice_minigame2.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

class IceMixerTest : public testing::EngineTest {
 protected:
  IceMixerTest() {
    layout.startSeconds = 30;
    for (const char* name : {"Lemon", "Kiwi", "Grape"}) layout.balls.push_back({name, Sprites::Emoji(name)});
    layout.bombSprite = Sprites::Emoji("Bomb");
  }

  void Load(bool tutorialDone) {
    LoadScene("Mixer", [this, tutorialDone](Engine& e, Scene&) {
      game = e.CreateObject("GameManager")->AddComponent<GameManager>();
      game->IceMinigame2TutDone = tutorialDone;
      parts = BuildIceMixerPlay(e, e.CreateObject("Play")->transform(), layout);
      m = parts.mixer;
      Canvas* canvas = CreateCanvas(e, "Canvas", 10);
      m->TimeText = CreateUiObject(e, "TimeText", canvas->transform())->AddComponent<Text>();
      m->TimerImage = CreateUiObject(e, "TimerImage", canvas->transform())->AddComponent<Image>();
      for (Ref<GameObject>* hidden : {&m->VictoryText, &m->LoseImage, &m->HandTut, &m->TutText}) {
        *hidden = CreateUiObject(e, "Hidden", canvas->transform());
        (*hidden)->SetActive(false);
      }
    });
    StepFrames(1);
  }
  /// Running, with only the throws a test makes.
  void RunAlone() {
    m->CancelInvoke();
    m->StartTimer = true;
  }
  /// Opens or closes the lid and waits for it.
  void Lid(bool open) {
    open ? m->OpenMixer() : m->CloseMixer();
    StepSeconds(layout.lidSeconds + 0.1f);
  }
  size_t Balls() const { return engine->FindObjectsOfType<IceBall>().size(); }
  size_t Bombs() const { return engine->FindObjectsOfType<IceBomb>().size(); }
  bool Lost() const { return m->LoseImage->activeSelf(); }
  bool Won() const { return m->VictoryText->activeSelf(); }

  IceMixerLayout layout;
  IceMixerParts parts;
  GameManager* game = nullptr;
  IceMinigame2* m = nullptr;
};

TEST_F(IceMixerTest, TheFirstTimeNothingIsThrownAndNoTimeRunsUntilTheLidIsFirstOpened) {
  Load(false);
  engine->CreateObject("Launcher")->AddComponent<StartIceMinigame2>();
  EXPECT_TRUE(m->HandTut->activeSelf());
  EXPECT_TRUE(m->TutText->activeSelf());
  StepSeconds(2.1f);
  EXPECT_TRUE(m->StartTimer);
  StepSeconds(3);
  EXPECT_EQ(Balls() + Bombs(), 0u);
  EXPECT_EQ(m->TimeText->text, "30");
  Lid(false);  // closing never ends the tutorial
  EXPECT_FALSE(game->IceMinigame2TutDone);
  EXPECT_TRUE(m->HandTut->activeSelf());
  StepSeconds(2);
  EXPECT_EQ(Balls() + Bombs(), 0u);

  m->OpenMixer();
  EXPECT_TRUE(game->IceMinigame2TutDone);
  EXPECT_FALSE(m->HandTut->activeSelf());
  EXPECT_FALSE(m->TutText->activeSelf());
  StepSeconds(1.05f);
  EXPECT_GE(Balls(), 1u);
  EXPECT_EQ(m->TimeText->text, "29");
}

TEST_F(IceMixerTest, TheLidsColliderTurnsWithItsAnimation) {
  Load(true);
  const Bounds shut = parts.lidCollider->bounds();
  Lid(true);
  const Bounds open = parts.lidCollider->bounds();
  EXPECT_GT(open.size().y, 2 * shut.size().y);  // standing up
  EXPECT_LT(open.size().x, shut.size().x / 2);
  Lid(false);
  EXPECT_NEAR(parts.lidCollider->bounds().size().x, shut.size().x, 1e-3f);
}

struct ThrowCase {
  const char* name;
  bool bomb;
  bool lidOpen;
  bool lost;
  bool stays;  // still there, inside the mixer
};

class ThrowTest : public IceMixerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowTest, TheLidDecidesWhereAThrowLands) {
  const ThrowCase& c = GetParam();
  Load(true);
  RunAlone();
  if (c.lidOpen) Lid(true);
  c.bomb ? m->InstantiateBombMixer() : m->InstantiateFruitMixer();
  ASSERT_EQ(Balls() + Bombs(), 1u);
  StepSeconds(4);
  EXPECT_EQ(Lost(), c.lost);
  EXPECT_EQ(Balls() + Bombs(), c.stays ? 1u : 0u);
  if (c.stays) {
    Collider2D* thrown = engine->FindObjectOfType<IceBall>()->GetComponent<Collider2D>();
    EXPECT_TRUE(parts.inside->bounds().Contains(thrown->bounds().center));
  }
  EXPECT_EQ(m->StopSpawn, c.lost);
}

INSTANTIATE_TEST_SUITE_P(Landings, ThrowTest,
                         ::testing::Values(ThrowCase{"BallIntoTheOpenMixerStays", false, true, false, true},
                                           ThrowCase{"BallOffTheClosedLidLoses", false, false, true, false},
                                           ThrowCase{"BombIntoTheOpenMixerLoses", true, true, true, false},
                                           ThrowCase{"BombOffTheClosedLidIsRemoved", true, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Judging is off (no zones), so every throw stays in play and its first frame can be seen.
TEST_F(IceMixerTest, OnceRunningBallsComeEverySecondAndBombsEveryTwoOnTheScenesSchedule) {
  layout.startSeconds = 60;
  Load(true);
  parts.inside->SetEnabled(false);
  for (BoxCollider2D* zone : parts.outside) zone->SetEnabled(false);
  const double t0 = engine->time().time;  // the calls started with the scene
  std::vector<double> balls, bombs;
  std::set<uint64_t> seen;
  std::set<std::string> kinds;
  auto note = [&] {
    for (IceBall* b : engine->FindObjectsOfType<IceBall>())
      if (seen.insert(b->GetInstanceID()).second) {
        balls.push_back(engine->time().time - t0);
        kinds.insert(b->GetComponentInChildren<SpriteRenderer>()->sprite->text);
      }
    for (IceBomb* b : engine->FindObjectsOfType<IceBomb>())
      if (seen.insert(b->GetInstanceID()).second) bombs.push_back(engine->time().time - t0);
  };
  for (int i = 0; i < 150; ++i) {  // 2.5 s: the calls run, nothing is thrown yet
    StepFrames(1);
    note();
  }
  EXPECT_TRUE(balls.empty() && bombs.empty());
  m->StartTimer = true;
  for (int i = 0; i < 60 * 20; ++i) {
    StepFrames(1);
    note();
  }
  ASSERT_GE(balls.size(), 19u);
  ASSERT_GE(bombs.size(), 9u);
  EXPECT_NEAR(balls[0], 3, 0.05);
  EXPECT_NEAR(bombs[0], 3, 0.05);
  for (size_t i = 1; i < balls.size(); ++i) EXPECT_NEAR(balls[i] - balls[i - 1], 1, 0.05);
  for (size_t i = 1; i < bombs.size(); ++i) EXPECT_NEAR(bombs[i] - bombs[i - 1], 2, 0.05);
  EXPECT_EQ(kinds, (std::set<std::string>{"Lemon", "Kiwi", "Grape"}));
}

TEST_F(IceMixerTest, LastingUntilTheTimeIsUpWinsAndLaterLandingsAreNotJudged) {
  layout.startSeconds = 3;
  Load(true);
  RunAlone();
  StepSeconds(2.1f);
  EXPECT_EQ(m->TimeText->text, "1");
  EXPECT_FALSE(m->ended());
  StepSeconds(1);
  EXPECT_TRUE(Won());
  EXPECT_FALSE(m->StartTimer);
  m->InstantiateFruitMixer();  // not thrown any more
  EXPECT_EQ(Balls(), 0u);
  m->StartTimer = true;
  m->InstantiateFruitMixer();
  m->StartTimer = false;
  StepSeconds(4);  // off the closed lid, onto the floor: a loss, had the game still run
  EXPECT_TRUE(Won());
  EXPECT_FALSE(Lost());
  EXPECT_EQ(Balls(), 1u);
}

TEST_F(IceMixerTest, ABombThatLandsInNoZoneIsRemoved15SecondsAfterItsThrow) {
  layout.startSeconds = 60;
  Load(true);
  RunAlone();
  for (BoxCollider2D* zone : parts.outside) zone->SetEnabled(false);
  m->InstantiateBombMixer();
  StepSeconds(14.9f);
  EXPECT_EQ(Bombs(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(Bombs(), 0u);
  EXPECT_FALSE(m->ended());
}

}  // namespace
}  // namespace ws
