// Ice mixer, played through its registered scene over a small station: the lid control is
// tapped on the screen; throws fly as Box2D bodies and are judged by the zones they land in; the lid is
// turned by the mixer's animator and its collider decides which zone a throw reaches.
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "minigames/ice_mixer/ice_ball.h"
#include "minigames/ice_mixer/ice_bomb.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "minigames/ice_mixer/ice_mixer_builder.h"
#include "minigames/ice_mixer/ice_mixer_content.h"
#include "minigames/ice_mixer/landing_mark.h"
#include "minigames/ice_mixer/lid_toggle.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/kit/minigame_content.h"
#include "minigames/minigame_fixture.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {

// The content is filled in by the constructor and handed over in Open, so a test that wants other
// values, such as a longer time, has to change `content` before it calls Open. The pointers below
// are null until then.
class IceMixerTest : public testing::MinigameTest {
 protected:
  IceMixerTest() {
    content.startSeconds = 30;
    for (const char* name : {"Lemon", "Kiwi", "Grape"}) content.balls.push_back({name, Sprites::Emoji(name)});
    content.bombSprite = Sprites::Emoji("Bomb");
    content.throwerSprite = Sprites::Emoji("Chef");
    content.wrongSprite = Sprites::Emoji("X");
    content.lidSprite = Sprites::Get("lock");
    content.handSprite = Sprites::Get("hand");
  }

  void Open(bool tutorialDone) {
    SetMinigameContent(content);
    MinigameTest::Open(kIceMixerScene, [&] { game->IceMinigame2TutDone = tutorialDone; });
    m = IceMinigame2::Instance;
    ASSERT_NE(m, nullptr);
    toggle = engine->FindObjectOfType<LidToggle>();
    // The landing zones are told apart by tag and the lid by its object's name. There may be
    // several zones outside the mixer, so those are gathered in a list.
    for (BoxCollider2D* c : engine->FindObjectsOfType<BoxCollider2D>()) {
      if (c->CompareTag("InIceMixer")) inside = c;
      if (c->CompareTag("OutIceMixer")) outside.push_back(c);
      if (c->gameObject()->name == "Lid") lidCollider = c;
    }
    ASSERT_TRUE(toggle && inside && lidCollider && !outside.empty());
  }
  /// Running, with only the throws a test makes.
  void RunAlone() {
    // Cancelling the pending calls stops the scheduled throws. It also means nothing else can be
    // counted on to start the clock, so StartTimer is set by hand; without it the Instantiate
    // calls throw nothing.
    m->CancelInvoke();
    m->StartTimer = true;
  }
  /// A tap on the lid control, then the lid's turn.
  void TapLid() {
    // Two frames let the tap reach the control; the wait then outlasts the lid's turn by 0.1 s, so
    // the collider is at rest when a test goes on.
    engine->Get<Input>().Tap(ScreenOf("IceMixerCanvas/PlayArea/Lid"));
    StepFrames(2);
    StepSeconds(content.lidSeconds + 0.1f);
  }
  // The control toggles, so a tap is made just when the lid is not yet as asked; asking twice for
  // the same state leaves it alone.
  void Lid(bool open) {
    if (toggle->open() != open) TapLid();
    ASSERT_EQ(toggle->open(), open);
  }
  size_t Balls() const { return engine->FindObjectsOfType<IceBall>().size(); }
  size_t Bombs() const { return engine->FindObjectsOfType<IceBomb>().size(); }
  bool Lost() const { return m->LoseImage->activeSelf(); }
  bool Won() const { return m->VictoryText->activeSelf(); }

  IceMixerContent content;
  IceMinigame2* m = nullptr;
  LidToggle* toggle = nullptr;
  BoxCollider2D* inside = nullptr;
  BoxCollider2D* lidCollider = nullptr;
  std::vector<BoxCollider2D*> outside;
};

TEST_F(IceMixerTest, TheFirstTimeNothingIsThrownAndNoTimeRunsUntilTheLidIsFirstOpened) {
  Open(false);
  EXPECT_TRUE(m->HandTut->activeSelf());
  EXPECT_TRUE(m->TutText->activeSelf());
  // The launcher has set StartTimer by now, yet the clock still reads 30 three seconds later: the
  // unfinished tutorial holds back both time and throws.
  StepSeconds(2.1f);
  EXPECT_TRUE(m->StartTimer);
  StepSeconds(3);
  EXPECT_EQ(Balls() + Bombs(), 0u);
  EXPECT_EQ(m->TimeText->text, "30");
  m->CloseMixer();  // closing never ends the tutorial
  StepSeconds(0.5f);
  EXPECT_FALSE(game->IceMinigame2TutDone);
  EXPECT_TRUE(m->HandTut->activeSelf());
  EXPECT_EQ(Balls() + Bombs(), 0u);

  // Tapped directly and not through TapLid, whose wait for the lid's turn would add to the 1.05 s
  // measured below.
  engine->Get<Input>().Tap(ScreenOf("IceMixerCanvas/PlayArea/Lid"));
  StepFrames(2);
  EXPECT_TRUE(game->IceMinigame2TutDone);
  EXPECT_FALSE(m->HandTut->activeSelf());
  EXPECT_FALSE(m->TutText->activeSelf());
  // Just over one second after the tap, enough for the first ball and for the clock to go from 30
  // to 29.
  StepSeconds(1.05f);
  EXPECT_GE(Balls(), 1u);
  EXPECT_EQ(m->TimeText->text, "29");
}

TEST_F(IceMixerTest, TheLidsColliderTurnsWithItsAnimation) {
  Open(true);
  const Bounds shut = lidCollider->bounds();
  Lid(true);
  EXPECT_EQ(Under("IceMixerCanvas", "PlayArea/Lid/Label")->GetComponent<Text>()->text, "Close");
  const Bounds open = lidCollider->bounds();
  // A shut lid lies flat, wide and low. Turned upright, its axis-aligned bounds trade width for
  // height, which is why both sizes are compared.
  EXPECT_GT(open.size().y, 2 * shut.size().y);  // standing up
  EXPECT_LT(open.size().x, shut.size().x / 2);
  Lid(false);
  EXPECT_NEAR(lidCollider->bounds().size().x, shut.size().x, 1e-3f);
}

struct ThrowCase {
  const char* name;
  bool bomb;
  bool lidOpen;
  bool lost;
  bool stays;  // still there, inside the mixer
};

class ThrowTest : public IceMixerTest, public ::testing::WithParamInterface<ThrowCase> {};

// A lost throw has to show the lose screen, stop the spawning and leave the mark where it landed;
// a throw that is not lost must do none of these within the 4 s.
TEST_P(ThrowTest, TheLidDecidesWhereAThrowLands) {
  const ThrowCase& c = GetParam();
  Open(true);
  RunAlone();
  if (c.lidOpen) Lid(true);
  c.bomb ? m->InstantiateBombMixer() : m->InstantiateFruitMixer();
  ASSERT_EQ(Balls() + Bombs(), 1u);
  bool lost = false;
  // Stopping at the first lost frame matters, because the lose screen ends the visit soon after
  // and the objects checked below go with the scene.
  for (int frame = 0; frame < 240 && !lost; ++frame) {  // until the lose screen, or 4 s
    StepFrames(1);
    lost = Lost();
  }
  EXPECT_EQ(lost, c.lost);
  EXPECT_EQ(m->StopSpawn, c.lost);
  GameObject* mark = engine->FindObjectOfType<LandingMark>()->Mark.get();
  EXPECT_EQ(mark->activeSelf(), c.lost);  // where the wrong landing was
  if (c.lost) {
    // The mark's position is in world space while the content's sizes are relative to the
    // minigame's own origin, so the origin is subtracted before the two are compared.
    EXPECT_LT(mark->transform()->position().y - MinigameFrame::kWorldOrigin.y, content.mixerCenter.y + content.mixerSize.y);
  }
  EXPECT_EQ(Balls() + Bombs(), c.stays ? 1u : 0u);
  if (c.stays) {
    // The one case that stays is a ball, so looking for an IceBall finds the throw.
    Collider2D* thrown = engine->FindObjectOfType<IceBall>()->GetComponent<Collider2D>();
    EXPECT_TRUE(inside->bounds().Contains(thrown->bounds().center));
  }
}

INSTANTIATE_TEST_SUITE_P(Landings, ThrowTest,
                         ::testing::Values(ThrowCase{"BallIntoTheOpenMixerStays", false, true, false, true},
                                           ThrowCase{"BallOffTheClosedLidLoses", false, false, true, false},
                                           ThrowCase{"BombIntoTheOpenMixerLoses", true, true, true, false},
                                           ThrowCase{"BombOffTheClosedLidIsRemoved", true, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Judging is off (no zones), so every throw stays in play and its first frame can be seen.
TEST_F(IceMixerTest, OnceRunningBallsComeEverySecondAndBombsEveryTwoOnTheScenesSchedule) {
  // The test steps through 2.5 s and then 20 s, so the clock must last longer than 22.5 s or the
  // win would cut the schedule short.
  content.startSeconds = 60;
  Open(true);
  inside->SetEnabled(false);
  for (BoxCollider2D* zone : outside) zone->SetEnabled(false);
  const double t0 = engine->time().time;  // the calls started with the scene
  std::vector<double> balls, bombs;
  // Throws stay in play for many frames; remembering their instance ids means each is timed once,
  // on the first frame it is seen.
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
  m->StartTimer = false;  // held off past the launcher: the calls run, nothing is thrown
  for (int i = 0; i < 150; ++i) {
    // Set again before each frame, because the launcher turns StartTimer on by itself about 2 s
    // into the scene.
    m->StartTimer = false;
    StepFrames(1);
    note();
  }
  EXPECT_TRUE(balls.empty() && bombs.empty());
  m->StartTimer = true;
  for (int i = 0; i < 60 * 20; ++i) {
    StepFrames(1);
    note();
  }
  // With first throws at 3 s and the end at 22.5 s, balls are due at 3, 4, ... 22, which is 20,
  // and bombs at 3, 5, ... 21, which is 10. One fewer of each is accepted, for a throw at the
  // edge.
  ASSERT_GE(balls.size(), 19u);
  ASSERT_GE(bombs.size(), 9u);
  // Turning StartTimer on at 2.5 s does not restart the schedule: the first throws come at 3 s
  // from the start, not a full interval after the release. The tolerance is three frames.
  EXPECT_NEAR(balls[0], 3, 0.05);
  EXPECT_NEAR(bombs[0], 3, 0.05);
  for (size_t i = 1; i < balls.size(); ++i) EXPECT_NEAR(balls[i] - balls[i - 1], 1, 0.05);
  for (size_t i = 1; i < bombs.size(); ++i) EXPECT_NEAR(bombs[i] - bombs[i - 1], 2, 0.05);
  EXPECT_EQ(kinds, (std::set<std::string>{"Lemon", "Kiwi", "Grape"}));
}

// A ball thrown 1.2 s before the end comes off the closed lid onto the floor just after it.
TEST_F(IceMixerTest, LastingUntilTheTimeIsUpWinsAndALandingAfterTheEndIsNotJudged) {
  content.startSeconds = 3;
  Open(true);
  RunAlone();
  StepSeconds(1.8f);
  m->InstantiateFruitMixer();
  EXPECT_EQ(m->TimeText->text, "2");
  // This brings the run to 3.1 s, just past the 3 s on the clock, with the ball still in play.
  StepSeconds(1.3f);
  EXPECT_TRUE(Won());
  EXPECT_FALSE(m->StartTimer);
  EXPECT_EQ(Balls(), 1u);
  m->InstantiateFruitMixer();  // no more throws
  EXPECT_EQ(Balls(), 1u);
  bool lostSeen = false;
  // Instance becomes null when the scene is unloaded. Until then each frame is checked, so even a
  // lose screen that showed briefly would be noticed.
  while (IceMinigame2::Instance) {
    lostSeen |= Lost();
    StepFrames(1);
  }
  EXPECT_FALSE(lostSeen);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
}

TEST_F(IceMixerTest, ABombThatLandsInNoZoneIsRemoved15SecondsAfterItsThrow) {
  content.startSeconds = 60;
  Open(true);
  RunAlone();
  // With the lid shut the bomb comes off it, and with the outer zones disabled nothing judges its
  // landing, so its age is what removes it. The 60 s clock keeps the win from coming first.
  for (BoxCollider2D* zone : outside) zone->SetEnabled(false);
  m->InstantiateBombMixer();
  StepSeconds(14.9f);
  EXPECT_EQ(Bombs(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(Bombs(), 0u);
  EXPECT_FALSE(m->ended());
}

}  // namespace
}  // namespace ws
