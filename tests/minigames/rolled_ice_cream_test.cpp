// Rolled ice cream: the order, the look and play phases, the catches and their checks, the
// containers and the scraper. Rolls are scraped by the real scraper, fall through their
// animation and land through the physics triggers.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"
#include "minigames/rolled_ice_cream/ice_container_main.h"
#include "minigames/rolled_ice_cream/ice_dispenser.h"
#include "minigames/rolled_ice_cream/raschetta.h"
#include "minigames/rolled_ice_cream/roll_ice.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_play.h"
#include "minigames/rolled_ice_cream/start_ice_minigame.h"
#include "platform/input/input.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using Names = std::vector<std::string>;

class RolledIceCreamTest : public testing::EngineTest {
 protected:
  RolledIceCreamTest() {
    layout.startSeconds = 20;
    layout.lookSeconds = 3;
    for (const char* name : {"A", "B", "C"}) layout.flavours.push_back({name, Sprites::Emoji(name)});
    layout.firstRolls = {"A"};
    layout.secondRolls = {"B"};
    layout.containers = {{"Cone", Sprites::Emoji("V"), {-5.6f, -1}}, {"Cup", Sprites::Emoji("U"), {5.6f, -1}}};
    layout.machine = {"A", "B", "C", "A", "C"};
    layout.bases = {"Cone", "Cup"};
  }

  void Load() {
    LoadScene("Rolled", [this](Engine& e, Scene&) {
      GameObject* manager = e.CreateObject("GameManager");
      game = manager->AddComponent<GameManager>();
      game->SFXCanvasAudio = manager->AddComponent<AudioSource>();
      game->SFXCanvasAudio->clip = "Tap";
      parts = BuildRolledIceCreamPlay(e, e.CreateObject("Play")->transform(), layout);
      g = parts.gelateria;
      Canvas* canvas = CreateCanvas(e, "Canvas", 10);
      g->TimerText = CreateUiObject(e, "TimerText", canvas->transform())->AddComponent<Text>();
      g->TimerImage = CreateUiObject(e, "TimerImage", canvas->transform())->AddComponent<Image>();
      g->InitialBackground = GetRectTransform(CreateUiObject(e, "Backdrop", canvas->transform()));
      for (Ref<GameObject>* hidden : {&g->VictoryText, &g->LoseImage, &g->TouchButtons, &g->HandTut}) {
        *hidden = CreateUiObject(e, "Hidden", canvas->transform());
        (*hidden)->SetActive(false);
      }
      g->PrepareTheIceText = CreateUiObject(e, "Caption", canvas->transform());
      touch = e.CreateObject("Scrape")->AddComponent<TouchButton>();
      parts.scraper->touch = touch;
    });
    StepFrames(1);
  }
  /// Another game on the same data folder.
  void FreshEngine() {
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->Get<DataFolder>().Set(dataDir.path());
  }
  /// Straight into the play phase.
  void Play() {
    g->ShowInitialIce();
    StepSeconds(layout.lookSeconds + 0.1f);
    ASSERT_TRUE(g->StartTimer);
  }
  Transform* Scraper() const { return parts.scraper->transform(); }
  float RollX(size_t i) const { return parts.rolls[i]->transform()->position().x; }
  /// Steps the scraper to roll `i`'s column with its own controls, then scrapes; a container
  /// waits under the column, so the roll falls into it.
  void Catch(size_t i, IceContainer* into) {
    while (Scraper()->position().x < RollX(i) - 0.01f) StepScraper(true);
    while (Scraper()->position().x > RollX(i) + 0.01f) StepScraper(false);
    into->transform()->SetPosition({RollX(i), -2.6f, 0});
    parts.scraper->MoveUp();
    StepSeconds(1.6f);
  }
  void StepScraper(bool right) {
    right ? parts.scraper->MoveRight() : parts.scraper->MoveLeft();
    StepSeconds(0.25f);
  }
  bool Won() const { return g->VictoryText->activeSelf() && !g->LoseImage->activeSelf(); }
  bool Lost() const { return g->LoseImage->activeSelf() && !g->VictoryText->activeSelf(); }
  IceContainer* Container(bool ordered) const {
    for (IceContainer* c : parts.containers)
      if ((c->ContainerName == g->OrderedBase()) == ordered) return c;
    return nullptr;
  }
  int Plays(std::string_view clip) { return engine->Get<AudioSystem>().CountPlays(clip); }

  RolledIceCreamLayout layout;
  RolledIceCreamParts parts;
  GameManager* game = nullptr;
  Gelateria* g = nullptr;
  TouchButton* touch = nullptr;
};

TEST_F(RolledIceCreamTest, TheOrderShowsItsContainerWithBothFlavoursWhichAlwaysDiffer) {
  layout.firstRolls = {"A", "B", "C"};
  layout.secondRolls = {"A", "B", "C"};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TestShuffle::Random() = SeededRandom(seed);
    FreshEngine();
    Load();
    ASSERT_EQ(g->Rolls.size(), 2u);
    EXPECT_NE(g->Rolls[0], g->Rolls[1]);
    GameObject* shown = g->shownOrder();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->name, "Order " + g->OrderedBase());
    auto* display = shown->GetComponent<IceContainerMain>();
    EXPECT_EQ(display->FirstSprite->sprite, Sprites::Emoji(g->Rolls[0]));
    EXPECT_EQ(display->SecondSprite->sprite, Sprites::Emoji(g->Rolls[1]));
    for (IceContainerMain* other : parts.orders) {
      if (other != display) EXPECT_FALSE(other->gameObject()->activeSelf());
    }
  }
}

// The reshuffle is bounded: with one differing name among many, some draws give up after the
// last try and take the differing one with a log line; every draw ends with two flavours.
TEST_F(RolledIceCreamTest, TheSecondFlavourReshuffleGivesUpAfterItsTriesAndTakesAFlavourThatDiffers) {
  layout.secondRolls.assign(300, "A");
  layout.secondRolls.push_back("B");
  int gaveUp = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    TestShuffle::Random() = SeededRandom(seed);
    FreshEngine();
    log.lines.clear();
    Load();
    EXPECT_EQ(g->Rolls, (Names{"A", "B"}));
    for (const auto& line : log.lines)
      if (line.find("after 100 reshuffles") != std::string::npos) ++gaveUp;
  }
  EXPECT_GT(gaveUp, 0);
}

TEST_F(RolledIceCreamTest, TheLauncherSlidesThenTheOrderIsShownForTheLookTimeWhileTheClockWaits) {
  Load();
  auto* launcher = engine->CreateObject("Launcher")->AddComponent<StartIceMinigame>();
  (void)launcher;
  StepSeconds(1.9f);
  EXPECT_FALSE(g->clockRunning());
  StepSeconds(0.2f);
  ASSERT_TRUE(g->clockRunning());
  StepSeconds(layout.lookSeconds - 0.3f);
  EXPECT_FALSE(g->StartTimer);
  EXPECT_EQ(g->TimerText->text, "20");
  EXPECT_EQ(g->TimerImage->fillAmount, 1);
  EXPECT_TRUE(g->shownOrder()->activeSelf());
  EXPECT_TRUE(g->InitialBackground->gameObject()->activeSelf());
  StepSeconds(0.4f);
  EXPECT_TRUE(g->StartTimer);
  EXPECT_FALSE(g->shownOrder()->activeSelf());
  EXPECT_FALSE(g->InitialBackground->gameObject()->activeSelf());
  EXPECT_FALSE(g->PrepareTheIceText->activeSelf());
  EXPECT_TRUE(g->HandTut->activeSelf());
  EXPECT_TRUE(g->TouchButtons->activeSelf());
  StepSeconds(1.05f);
  EXPECT_EQ(g->TimerText->text, "19");
  EXPECT_LT(g->TimerImage->fillAmount, 1);
}

struct CatchCase {
  const char* name;
  std::vector<size_t> rolls;  // machine columns A, B, C, A, C
  bool timeOut;
  bool win;
};

class CatchTest : public RolledIceCreamTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchTest, TheCaughtRollsDecide) {
  const CatchCase& c = GetParam();
  Load();
  Play();
  IceContainer* into = Container(true);
  for (size_t i = 0; i + 1 < c.rolls.size(); ++i) {
    Catch(c.rolls[i], into);
    EXPECT_FALSE(g->ended()) << "after catch " << i + 1;
  }
  Catch(c.rolls.back(), into);
  EXPECT_EQ(g->PlayerRolls.size(), c.rolls.size());
  if (c.timeOut) {
    EXPECT_FALSE(g->ended());
    StepSeconds(static_cast<float>(layout.startSeconds));
  }
  ASSERT_TRUE(g->ended());
  EXPECT_EQ(Won(), c.win);
  EXPECT_EQ(Lost(), !c.win);
}

INSTANTIATE_TEST_SUITE_P(Orders, CatchTest,
                         ::testing::Values(CatchCase{"BThenAWins", {1, 0}, false, true},
                                           CatchCase{"AThenAgainALoses", {0, 3}, false, false},
                                           CatchCase{"AThenCLosesOnC", {0, 2}, false, false},
                                           CatchCase{"CAloneLosesAtOnce", {2}, false, false},
                                           CatchCase{"AAloneLosesWhenTheTimeIsUp", {0}, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RolledIceCreamTest, ACaughtRollFillsThePlacesInTurnAndLeavesTheMachine) {
  Load();
  Play();
  IceContainer* into = Container(true);
  const int before = Plays("Tap");
  StepScraper(false);
  into->transform()->SetPosition({RollX(1), -2.6f, 0});
  parts.scraper->MoveUp();
  for (int i = 0; i < 120 && g->PlayerRolls.empty(); ++i) StepFrames(1);
  EXPECT_EQ(Plays("Tap"), before + 2);  // one step, one scrape
  EXPECT_TRUE(into->IceParticles->isPlaying());
  EXPECT_EQ(into->FirstIce->GetComponent<SpriteRenderer>()->sprite, Sprites::Emoji("B"));
  EXPECT_EQ(into->SecondIce->GetComponent<SpriteRenderer>()->sprite, nullptr);
  RollIce* roll = parts.rolls[1];
  EXPECT_FALSE(roll->Collider->enabled());
  EXPECT_FALSE(roll->RollObject->activeSelf());
  EXPECT_FALSE(roll->IceRollAnim->enabled());
}

TEST_F(RolledIceCreamTest, ARollThatMissesTheContainerFallsPastItAndIsNotCounted) {
  Load();
  Play();
  Container(true)->transform()->SetPosition({-5, -2.6f, 0});
  parts.scraper->MoveUp();  // the scraper starts under the middle roll
  StepSeconds(2);
  EXPECT_TRUE(g->PlayerRolls.empty());
  EXPECT_NEAR(parts.rolls[2]->transform()->position().y, layout.rollFallY, 1e-3f);
  EXPECT_FALSE(g->ended());
}

TEST_F(RolledIceCreamTest, TheWrongContainerLosesWhenItsDescentIsOver) {
  Load();
  Play();
  IceContainer* wrong = Container(false);
  const float startY = wrong->transform()->position().y;
  wrong->StartContaier();
  StepSeconds(0.45f);
  EXPECT_FALSE(g->ended());
  StepSeconds(0.1f);
  EXPECT_TRUE(Lost());
  EXPECT_NEAR(wrong->transform()->position().y, startY - wrong->Y, 1e-3f);
  EXPECT_TRUE(wrong->stopMinigame());
}

TEST_F(RolledIceCreamTest, TheRightContainerDescendsThenSweepsBetweenItsBoundsWhileTheOthersRise) {
  Load();
  Play();
  IceContainer* right = Container(true);
  IceContainer* other = Container(false);
  const float otherY = other->transform()->position().y;
  const float dispenserY = parts.dispenser->transform()->position().y;
  right->StartContaier();
  EXPECT_EQ(Plays("Tap"), 1);
  EXPECT_TRUE(right->Mask->activeSelf());
  EXPECT_EQ(right->ContainerSprite->maskInteraction, SpriteMaskInteraction::None);
  StepSeconds(0.5f + 1.1f);
  EXPECT_TRUE(right->beginMovement());
  EXPECT_NEAR(parts.dispenser->transform()->position().y, dispenserY + parts.dispenser->Y, 1e-3f);
  EXPECT_NEAR(other->transform()->position().y, otherY + parts.dispenser->Y, 1e-3f);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 400; ++i) {
    StepFrames(1);
    const float x = right->transform()->position().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_NEAR(lo, right->MinX, 0.1f);
  EXPECT_NEAR(hi, right->MaxX, 0.1f);
  EXPECT_FALSE(g->ended());
}

TEST_F(RolledIceCreamTest, AStepAtTheMachinesEdgeStopsAtItsBoundAndAStepWaitsForTheLastOne) {
  Load();
  const float bound = parts.machine->bounds().max().x;
  while (Scraper()->position().x < bound - 0.01f) StepScraper(true);
  EXPECT_NEAR(Scraper()->position().x, bound, 1e-4f);
  StepScraper(true);
  EXPECT_NEAR(Scraper()->position().x, bound, 1e-4f);
  const int before = Plays("Tap");
  parts.scraper->MoveLeft();
  parts.scraper->MoveLeft();  // refused: the first step still runs
  EXPECT_EQ(Plays("Tap"), before + 2);
  StepSeconds(0.25f);
  EXPECT_NEAR(Scraper()->position().x, bound - layout.moveX, 1e-4f);
}

TEST_F(RolledIceCreamTest, AScrapeCutShortByTheTopBoundComesBackByTheFullHeightAndEndsLower) {
  Load();
  Vector3 start = Scraper()->position();
  start.y = 1.0f;
  Scraper()->SetPosition(start);
  parts.scraper->MoveUp();
  EXPECT_FALSE(touch->interactable());
  EXPECT_FALSE(parts.scraper->canMoveHor());
  float peak = start.y;
  for (int i = 0; i < 51; ++i) {  // 0.85 s: up and down again
    StepFrames(1);
    peak = std::max(peak, Scraper()->position().y);
  }
  const float top = parts.machine->bounds().max().y - layout.scraperSize.y / 2;
  EXPECT_NEAR(peak, top, 1e-3f);
  EXPECT_NEAR(Scraper()->position().y, top - layout.moveY, 1e-3f);
  EXPECT_LT(Scraper()->position().y, start.y);
  EXPECT_TRUE(touch->interactable());
  EXPECT_TRUE(parts.scraper->canMoveHor());
}

struct LayoutCase {
  const char* name;
  void (*spoil)(RolledIceCreamLayout&);
  const char* error;  // a part of the message
};

class LayoutCheckTest : public RolledIceCreamTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCheckTest, RefusesAnOrderThatCouldNotBeSetUpOrWon) {
  EXPECT_EQ(CheckRolledIceCreamLayout(layout), "");
  GetParam().spoil(layout);
  EXPECT_THAT(CheckRolledIceCreamLayout(layout), ::testing::HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCheckTest,
    ::testing::Values(
        LayoutCase{"SecondRollCannotDiffer", [](auto& l) { l.firstRolls = {"A", "B"}, l.secondRolls = {"B"}; },
                   "after a first roll of 'B'"},
        LayoutCase{"OrderedFlavourNotOnTheMachine", [](auto& l) { l.machine = {"A", "C"}; }, "no roll of it"},
        LayoutCase{"BaseIsNoContainer", [](auto& l) { l.bases = {"Cone", "Bowl"}; }, "'Bowl' is no container"},
        LayoutCase{"UnknownFlavour", [](auto& l) { l.secondRolls = {"D"}; }, "'D' is not among"},
        LayoutCase{"OneContainer", [](auto& l) { l.containers.pop_back(); }, "two containers"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ws
