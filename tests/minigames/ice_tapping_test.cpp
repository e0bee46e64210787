// Ice tapping: the draining bar and its threshold, the countdown and its tutorial, the shake
// and the floating texts of a tap.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "minigames/ice_tapping/floating_text.h"
#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/ice_tapping/ice_tapping_play.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "minigames/ice_tapping/start_ice_minigame3.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

class IceTappingTest : public testing::EngineTest {
 protected:
  IceTappingTest() {
    layout.startSeconds = 20;
    layout.mixerSprite = Sprites::Emoji("Mixer");
  }
  void Load(bool tutorialDone) {
    LoadScene("Tapping", [this, tutorialDone](Engine& e, Scene&) {
      game = e.CreateObject("GameManager")->AddComponent<GameManager>();
      game->IceMinigame3TutDone = tutorialDone;
      parts = BuildIceTappingPlay(e, e.CreateObject("Play")->transform(), layout);
      t = parts.tapping;
      Canvas* canvas = CreateCanvas(e, "Canvas", 10);
      t->TimeText = CreateUiObject(e, "TimeText", canvas->transform())->AddComponent<Text>();
      t->TimerImage = CreateUiObject(e, "TimerImage", canvas->transform())->AddComponent<Image>();
      t->MixerSound = t->gameObject()->AddComponent<AudioSource>();
      t->MixerSound->clip = "Whirr";
      for (Ref<GameObject>* hidden : {&t->VictoryText, &t->LoseImage, &t->HandTut}) {
        *hidden = CreateUiObject(e, "Hidden", canvas->transform());
        (*hidden)->SetActive(false);
      }
    });
    StepFrames(1);
  }
  /// Taps at `perSecond` for `seconds`, evenly, as the mixer button would; returns the seconds
  /// until the bar won (or -1).
  float Tap(float perSecond, float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    const float every = 60 / perSecond;
    float next = 0;
    for (int f = 0; f < frames; ++f) {
      if (static_cast<float>(f) >= next) {
        t->UpdateProgressBar();
        next += every;
      }
      StepFrames(1);
      if (parts.bar->hasWon()) return static_cast<float>(f + 1) / 60;
    }
    return -1;
  }
  float BarScale() const { return parts.bar->transform()->localScale().y; }
  int Plays(std::string_view clip) { return engine->Get<AudioSystem>().CountPlays(clip); }

  IceTappingLayout layout;
  IceTappingParts parts;
  GameManager* game = nullptr;
  IceMinigame3* t = nullptr;
};

TEST_F(IceTappingTest, ThreeTapsASecondOnlyHoldTheBar) {
  Load(true);
  parts.bar->IncreaseProgress(0.5f);
  float lo = 1, hi = 0;
  for (int second = 0; second < 10; ++second) {
    Tap(3, 1);
    lo = std::min(lo, parts.bar->currentProgress());
    hi = std::max(hi, parts.bar->currentProgress());
  }
  EXPECT_GT(lo, 0.44f);
  EXPECT_LT(hi, 0.56f);
  EXPECT_FALSE(t->ended());
}

TEST_F(IceTappingTest, FiveTapsASecondFillTheBarFromEmptyInAboutNineSecondsAndWin) {
  Load(true);
  t->StartTimer = true;
  const float wonAfter = Tap(5, 12);
  EXPECT_NEAR(wonAfter, 9, 0.4f);
  EXPECT_TRUE(t->VictoryText->activeSelf());
  EXPECT_FALSE(t->StartTimer);
  // The bar stops once it has won: no drain, no win again.
  const float frozen = parts.bar->currentProgress();
  StepSeconds(2);
  EXPECT_EQ(parts.bar->currentProgress(), frozen);
  EXPECT_FALSE(t->LoseImage->activeSelf());
}

TEST_F(IceTappingTest, TheBarCanBeWonBeforeTheCountdownHasStarted) {
  Load(false);
  EXPECT_TRUE(t->HandTut->activeSelf());
  EXPECT_GT(Tap(8, 8), 0);
  EXPECT_TRUE(t->VictoryText->activeSelf());
  EXPECT_EQ(t->TimeText->text, "20");
}

TEST_F(IceTappingTest, ProgressAndTheBarsScaleStayInRange) {
  Load(true);
  parts.bar->WinThreshold = 2;  // never won, so it can be pushed to its top
  StepSeconds(1);
  EXPECT_EQ(parts.bar->currentProgress(), parts.bar->MinProgress);
  EXPECT_EQ(BarScale(), 0);
  Tap(30, 2);
  for (int i = 0; i < 5; ++i) t->UpdateProgressBar();
  EXPECT_EQ(parts.bar->currentProgress(), parts.bar->MaxProgress);
  EXPECT_LE(BarScale(), 1);
  EXPECT_GT(BarScale(), 0.99f);
  parts.bar->IncreaseProgress(-5);
  EXPECT_EQ(parts.bar->currentProgress(), parts.bar->MinProgress);
}

TEST_F(IceTappingTest, InTutorialModeTheCountdownWaitsForTheAcknowledgementThenRunsOutAndLoses) {
  Load(false);
  engine->CreateObject("Launcher")->AddComponent<StartIceMinigame3>();
  StepSeconds(2.1f);
  EXPECT_TRUE(t->StartTimer);
  StepSeconds(3);
  EXPECT_EQ(t->TimeText->text, "20");
  t->SetTutorialDone();
  EXPECT_TRUE(game->IceMinigame3TutDone);
  EXPECT_FALSE(t->HandTut->activeSelf());
  StepSeconds(1.05f);
  EXPECT_EQ(t->TimeText->text, "19");
  StepSeconds(19.1f);
  EXPECT_TRUE(t->LoseImage->activeSelf());
  // Taps on the lose screen still fill the bar, but the first end stands.
  Tap(10, 4);
  EXPECT_TRUE(parts.bar->hasWon());
  EXPECT_FALSE(t->VictoryText->activeSelf());
}

TEST_F(IceTappingTest, ATapSoundsShakesTheMixerAndSendsUpAFadingTextThatIsGoneAfterASecond) {
  Load(true);
  const Vector3 home = t->transform()->position();
  t->PlayMixerAnimation();
  t->UpdateProgressBar();
  EXPECT_EQ(Plays("Whirr"), 1);
  EXPECT_NEAR(parts.bar->currentProgress(), 0.05f, 1e-6f);
  auto texts = engine->FindObjectsOfType<FloatingText>();
  ASSERT_EQ(texts.size(), 1u);
  Transform* text = texts[0]->transform();
  const float startY = text->position().y;
  EXPECT_NEAR(startY, t->FloatingTextSpawnPos->position().y, 1e-4f);
  StepFrames(3);
  EXPECT_TRUE(t->MixerAnimator->IsInState("Shake"));
  EXPECT_NE(t->transform()->position().y, home.y);
  StepSeconds(0.7f);
  EXPECT_LT(texts[0]->FloatingNumber->color.a, 0.02f);
  EXPECT_GT(text->position().y, startY + 4);
  t->StopMixerAnimation();
  StepSeconds(0.35f);
  EXPECT_NEAR(text->position().y, startY + 5, 1e-3f);
  EXPECT_TRUE(engine->FindObjectsOfType<FloatingText>().empty());
  EXPECT_TRUE(t->MixerAnimator->IsInState("Still"));
  EXPECT_NEAR(t->transform()->position().y, home.y, 1e-5f);
}

}  // namespace
}  // namespace ws
