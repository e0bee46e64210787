// The minigame frame: the result screens and their timing, the countdown clock and its display,
// the leave control and the pizza launcher.
#include <vector>

#include "minigames/launcher_slide.h"
#include "minigames/minigame.h"
#include "minigames/minigame_lose_ui.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/start_pizza_minigame.h"
#include "minigames/time_manager.h"
#include "minigames/timer_hud_manager.h"
#include "minigames/ui_victory.h"
#include "minigames/unload_shop_scene.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

// Tests drive components in simulated time: a test builds a few objects, wires their fields, steps
// frames and compares what it finds. SetUp makes a shop current and listens to
// GameManager::OnExitShop, so the end of a visit lands in a list with its win flag and the engine
// time, and a test subtracts the moment it showed the screen. Result screens stay inactive until
// wired, because showing them starts their timing. The clock tests speak to TimeManager through
// its static OnSetTime event, which reaches whichever clocks are enabled.
struct ExitCall {
  bool win;
  double at;
};

class FrameTest : public testing::ShopTest {
 protected:
  // Ending a visit clears CurrentShop, so the fixture puts the shop there first, and a test that
  // ends a second visit puts it back.
  void SetUp() override {
    LoadStation();
    game->CurrentShop = shop;
    exit_ = {GameManager::OnExitShop, [this](ShopState&, bool win) { exits.push_back({win, engine->time().time}); }};
  }
  // Starts at zero width and height, so a later scale of 1 has to come from the pop-in; depth
  // stays 1.
  RectTransform* Panel(const std::string& name, Transform* parent) {
    RectTransform* rt = GetRectTransform(CreateUiObject(*engine, name, parent));
    rt->SetLocalScale({0, 0, 1});
    return rt;
  }
  std::vector<ExitCall> exits;
  // Declared after exits, so it is destroyed before the list its callback writes to.
  Event<ShopState&, bool>::Subscription exit_;
};

class VictoryTest : public FrameTest, public ::testing::WithParamInterface<bool> {};

// The steps add up to one frame plus 1.4 s: at about 0.8 s the panel is full size and the visit
// still open, and by 1.4 s the exit has come.
TEST_P(VictoryTest, PopsInThenEndsTheVisitAsAWin1Point3SecondsAfterItShows) {
  game->SFXOn = GetParam();
  GameObject* screen = CreateUiObject(*engine, "VictoryText");
  screen->SetActive(false);
  auto* victory = screen->AddComponent<UIVictory>();
  victory->WinRectTransform = Panel("Panel", screen->transform());
  victory->ease = Ease::Linear;
  GameObject* particle = engine->CreateObject("Particle", screen->transform());
  particle->SetActive(false);
  victory->VictoryParticle = particle;
  victory->AudioFeedback = screen->AddComponent<AudioSource>();
  victory->AudioFeedback->clip = "Victory";

  const double shownAt = engine->time().time;
  screen->SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(particle->activeSelf());
  EXPECT_EQ(Plays("Victory"), GetParam() ? 1 : 0);
  StepSeconds(0.8f);
  EXPECT_NEAR(victory->WinRectTransform->localScale().x, 1, 1e-4);
  EXPECT_TRUE(exits.empty());
  StepSeconds(0.6f);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_TRUE(exits[0].win);
  // The exit can fire only on a frame, so it may come up to one frame after 1.3 s; the extra 1%
  // absorbs rounding.
  EXPECT_NEAR(exits[0].at - shownAt, 1.3, kFrame * 1.01);
  EXPECT_EQ(game->CurrentShop, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sound, VictoryTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "SfxOn" : "SfxOff"; });

TEST_F(FrameTest, TheLoseScreenPopsInOverASecondThenEndsTheVisitAsALoss) {
  GameObject* screen = CreateUiObject(*engine, "LoseImage");
  screen->SetActive(false);
  auto* lose = screen->AddComponent<MinigameLoseUI>();
  lose->LoseRectTransform = Panel("Panel", screen->transform());
  lose->ease = Ease::Linear;
  lose->LoseSound = screen->AddComponent<AudioSource>();
  lose->LoseSound->clip = "Lose";

  const double shownAt = engine->time().time;
  screen->SetActive(true);
  StepSeconds(0.8f);
  // With a linear ease over one second, 0.8 s gives a scale of 0.8; the margin covers the frame
  // grid.
  EXPECT_NEAR(lose->LoseRectTransform->localScale().x, 0.8f, 0.03f);
  StepSeconds(0.25f);
  EXPECT_NEAR(lose->LoseRectTransform->localScale().x, 1, 1e-4);
  EXPECT_EQ(Plays("Lose"), 1);
  // Brings the total to 0.8 + 0.25 + 0.35 = 1.4 s, just past the exit at 1.3 s.
  StepSeconds(0.35f);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_FALSE(exits[0].win);
  EXPECT_NEAR(exits[0].at - shownAt, 1.3, kFrame * 1.01);
}

TEST_F(FrameTest, TheLeaveControlEndsTheVisitWithTheMinigamesWinFlag) {
  for (bool configured : {false, true}) {
    // The first pass ended the visit and cleared the current shop, so the second needs it set
    // again.
    game->CurrentShop = shop;
    GameObject* g = engine->CreateObject("Leave");
    auto* minigame = g->AddComponent<Minigame>();
    if (configured) minigame->Win = true;
    auto* leave = g->AddComponent<UnloadShopScene>();
    leave->MiniGame = minigame;
    leave->UnloadShop();
    // The list is not emptied between passes, so the second pass expects two entries and reads the
    // last.
    ASSERT_EQ(exits.size(), configured ? 2u : 1u);
    EXPECT_EQ(exits.back().win, configured);
  }
}

TEST_F(FrameTest, TheClockCountsDownOnlyWhenFiniteAndStaysOverOnceOver) {
  auto* clock = engine->CreateObject("Clock")->AddComponent<TimeManager>();
  auto* other = engine->CreateObject("Idle clock")->AddComponent<TimeManager>();
  // Disabled before the event is raised, so the first OnSetTime already has to skip it.
  other->SetEnabled(false);
  TimeManager::OnSetTime.Raise(30, false);
  EXPECT_EQ(clock->TotalTime, 30);
  EXPECT_EQ(clock->TimeRemaining, 30);
  EXPECT_EQ(other->TotalTime, 0) << "a disabled clock is not set";
  StepSeconds(1);
  EXPECT_EQ(clock->TimeRemaining, 30) << "a clock that is not finite does not run";

  TimeManager::OnSetTime.Raise(2, true);
  StepSeconds(1);
  EXPECT_NEAR(clock->TimeRemaining, 1, kFrame * 1.01);
  EXPECT_FALSE(clock->IsOver);
  // 1 s + 1.1 s passes the 2 s limit; the remaining time must stop at exactly 0 and not go below.
  StepSeconds(1.1f);
  EXPECT_EQ(clock->TimeRemaining, 0);
  EXPECT_TRUE(clock->IsOver);
  EXPECT_TRUE(game->gameOver);

  // The new time is stored but IsOver stays set, so a second later TimeRemaining is still the full
  // 5.
  TimeManager::OnSetTime.Raise(5, true);
  StepSeconds(1);
  EXPECT_TRUE(clock->IsOver) << "a new time does not revive a clock that ran out";
  EXPECT_EQ(clock->TimeRemaining, 5);
}

// Seconds round up before they are split into minutes: 75.2 becomes 76, shown as 1:16.
TEST_F(FrameTest, TheDisplayShowsMinutesAndTwoDigitSecondsRoundedUp) {
  EXPECT_EQ(TimerHUDManager::FormatTime(75.2f), "1:16");
  EXPECT_EQ(TimerHUDManager::FormatTime(5), "0:05");
  EXPECT_EQ(TimerHUDManager::FormatTime(0), "0:00");
  EXPECT_EQ(TimerHUDManager::FormatTime(600), "10:00");

  engine->CreateObject("Clock")->AddComponent<TimeManager>();
  auto* display = CreateUiObject(*engine, "Display")->AddComponent<TimerHUDManager>();
  auto* text = CreateUiObject(*engine, "TimerText")->AddComponent<Text>();
  text->text = "ready";
  display->TimerText = text;
  TimeManager::OnSetTime.Raise(30, false);
  StepFrames(2);
  EXPECT_EQ(text->text, "ready") << "left alone while the clock does not run";
  TimeManager::OnSetTime.Raise(76, true);
  // 75.5 s remain here, so 1:16 also proves the rounding up on the live display; rounding down
  // would show 1:15.
  StepSeconds(0.5f);
  EXPECT_EQ(text->text, "1:16");
}

class LauncherTest : public FrameTest, public ::testing::WithParamInterface<bool> {};

// The launcher's two steps are called by hand: PlayParticle shows the stars and plays the sound
// but leaves the pizza stopped, and StartTimer then starts it and decides about the hand.
TEST_P(LauncherTest, StartsThePizzaAndShowsTheHandOnlyBeforeItsTutorialIsDone) {
  const bool tutorialDone = GetParam();
  game->PizzaMinigame1TutDone = tutorialDone;
  GameObject* g = engine->CreateObject("Launcher");
  auto* launcher = g->AddComponent<StartPizzaMinigame>();
  auto* pizza = engine->CreateObject("Pizza")->AddComponent<Pizza>();
  launcher->PizzaMinigame = pizza;
  launcher->StarsParticle = engine->CreateObject("Stars", g->transform());
  launcher->StarsParticle->SetActive(false);
  launcher->HandTutorial = engine->CreateObject("Hand", g->transform());
  launcher->HandTutorial->SetActive(false);
  launcher->StartSound = g->AddComponent<AudioSource>();
  launcher->StartSound->clip = "Start";

  launcher->PlayParticle();
  EXPECT_TRUE(launcher->StarsParticle->activeSelf());
  EXPECT_EQ(Plays("Start"), 1);
  EXPECT_FALSE(pizza->StartTimer);
  launcher->StartTimer();
  EXPECT_TRUE(pizza->StartTimer);
  EXPECT_EQ(launcher->HandTutorial->activeSelf(), !tutorialDone);
}

INSTANTIATE_TEST_SUITE_P(PizzaTutorial, LauncherTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Done" : "NotDone"; });

TEST_F(FrameTest, ALauncherSlidesItsPanelInThenStartsTheMinigameTwoSecondsAfter) {
  struct Case {
    float fromY, targetY;
    bool rest;
    float startsAfter;
  };
  // The slide takes 1 s and the rest adds another, hence 2 or 1. The second case starts at its
  // target and must still wait the full 2 s.
  const Case cases[] = {{-400, 0, true, 2}, {0, 0, true, 2}, {-400, -37.75f, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromY);
    GameObject* g = CreateUiObject(*engine, "Launcher");
    RectTransform* panel = GetRectTransform(CreateUiObject(*engine, "Panel", g->transform()));
    panel->SetAnchoredPosition({25, c.fromY});
    // Stays negative if the callback never runs, which the later ASSERT_GE catches before the
    // times are compared.
    double startedAt = -1;
    const double shownAt = engine->time().time;
    LauncherSlide::Play(*g->AddComponent<Component>(), panel, Ease::OutQuad, c.targetY, c.rest,
                        [&] { startedAt = engine->time().time; });
    StepSeconds(1.05f);
    EXPECT_NEAR(panel->anchoredPosition().y, c.targetY, 1e-4);
    EXPECT_EQ(panel->anchoredPosition().x, 25);
    // 2.1 s in total, past the latest expected start at 2 s.
    StepSeconds(1.05f);
    ASSERT_GE(startedAt, 0);
    EXPECT_NEAR(startedAt - shownAt, c.startsAfter, kFrame * 1.01);
    Destroy(g);
  }
}

// Instance moves to the newcomer as soon as it is added, while the older object is counted as gone
// only after a frame. Its removal must not clear Instance, so that is checked again at the end.
TEST_F(FrameTest, ANewerPizzaReplacesTheOlder) {
  auto* first = engine->CreateObject("Pizza 1")->AddComponent<Pizza>();
  EXPECT_EQ(Pizza::Instance, first);
  auto* second = engine->CreateObject("Pizza 2")->AddComponent<Pizza>();
  EXPECT_EQ(Pizza::Instance, second);
  StepFrames(1);
  EXPECT_EQ(engine->FindObjectsOfType<Pizza>().size(), 1u);
  EXPECT_EQ(Pizza::Instance, second);
}

}  // namespace
}  // namespace ws
