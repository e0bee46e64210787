// Ice tapping, played through its registered scene over a small station, the mixer button
// pressed on the screen: the draining bar and its threshold, the countdown and its tutorial, the shake
// and the floating texts of a tap.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "minigames/ice_tapping/floating_text.h"
#include "minigames/ice_tapping/ice_minigame3.h"
#include "minigames/ice_tapping/ice_tapping_builder.h"
#include "minigames/ice_tapping/ice_tapping_content.h"
#include "minigames/ice_tapping/progress_bar.h"
#include "minigames/kit/minigame_content.h"
#include "minigames/minigame_fixture.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {

class IceTappingTest : public testing::MinigameTest {
 protected:
  IceTappingTest() {
    content.startSeconds = 20;
    content.mixerSprite = Sprites::Emoji("Mixer");
    content.goalSprite = Sprites::Get("star");
    content.handSprite = Sprites::Get("hand");
    content.floatingKey = "tapping.floating";
  }
  void Open(bool tutorialDone) {
    SetMinigameContent(content);
    MinigameTest::Open(kIceTappingScene, [&] { game->IceMinigame3TutDone = tutorialDone; });
    t = IceMinigame3::Instance;
    ASSERT_NE(t, nullptr);
    bar = t->ProgressBar.get();
    button = ScreenOf("IceTappingCanvas/PlayArea/MixerButton");
  }
  /// Presses the mixer button at `perSecond` for `seconds`, evenly, a finger down for a frame
  /// each time; returns the seconds until the bar won (or -1).
  float Tap(float perSecond, float seconds) {
    Input& input = engine->Get<Input>();
    const int frames = static_cast<int>(seconds * 60);
    const float every = 60 / perSecond;
    float next = 0;
    for (int f = 0; f < frames; ++f) {
      if (static_cast<float>(f) >= next) {
        input.Tap(button);
        next += every;
      }
      StepFrames(1);
      if (bar->hasWon()) return static_cast<float>(f + 1) / 60;
    }
    return -1;
  }
  float BarScale() const { return bar->transform()->localScale().y; }

  IceTappingContent content;
  IceMinigame3* t = nullptr;
  ProgressBar* bar = nullptr;
  Vector2 button;
};

TEST_F(IceTappingTest, ThreeTapsASecondOnlyHoldTheBar) {
  Open(true);
  bar->IncreaseProgress(0.5f);
  float lo = 1, hi = 0;
  for (int second = 0; second < 10; ++second) {
    Tap(3, 1);
    lo = std::min(lo, bar->currentProgress());
    hi = std::max(hi, bar->currentProgress());
  }
  EXPECT_GT(lo, 0.44f);
  EXPECT_LT(hi, 0.56f);
  EXPECT_FALSE(t->ended());
}

TEST_F(IceTappingTest, FiveTapsASecondFillTheBarFromEmptyInAboutNineSecondsAndWin) {
  Open(true);
  t->StartTimer = true;
  const float wonAfter = Tap(5, 12);
  EXPECT_NEAR(wonAfter, 9, 0.4f);
  EXPECT_TRUE(t->VictoryText->activeSelf());
  EXPECT_FALSE(t->StartTimer);
  // The bar stops once it has won: no drain, no win again.
  const float frozen = bar->currentProgress();
  StepSeconds(1);  // the victory screen still shows
  EXPECT_EQ(bar->currentProgress(), frozen);
  EXPECT_FALSE(t->LoseImage->activeSelf());
}

// The scene's button also acknowledges the tutorial; the taps alone fill the bar.
TEST_F(IceTappingTest, TheBarCanBeWonBeforeTheCountdownHasStarted) {
  Open(false);
  EXPECT_TRUE(t->HandTut->activeSelf());
  for (int i = 0; i < 20; ++i) t->UpdateProgressBar();
  StepFrames(1);
  EXPECT_TRUE(t->VictoryText->activeSelf());
  EXPECT_TRUE(session->won());
  EXPECT_EQ(t->TimeText->text, "20");
  StepSeconds(1);
  EXPECT_FALSE(t->StartTimer);  // the launcher's slide, done after the win, starts no clock
}

TEST_F(IceTappingTest, ProgressAndTheBarsScaleStayInRange) {
  Open(true);
  bar->WinThreshold = 2;  // never won, so it can be pushed to its top
  StepSeconds(1);
  EXPECT_EQ(bar->currentProgress(), bar->MinProgress);
  EXPECT_EQ(BarScale(), 0);
  Tap(30, 2);
  for (int i = 0; i < 5; ++i) t->UpdateProgressBar();  // within one frame, before any drain
  EXPECT_EQ(bar->currentProgress(), bar->MaxProgress);
  EXPECT_LE(BarScale(), 1);
  EXPECT_GT(BarScale(), 0.99f);
  bar->IncreaseProgress(-5);
  EXPECT_EQ(bar->currentProgress(), bar->MinProgress);
}

TEST_F(IceTappingTest, InTutorialModeTheCountdownWaitsForTheAcknowledgementThenRunsOutAndLoses) {
  Open(false);
  StepSeconds(2.1f);
  EXPECT_TRUE(t->StartTimer);
  StepSeconds(3);
  EXPECT_EQ(t->TimeText->text, "20");
  Tap(1, 0.1f);  // the first press acknowledges the tutorial
  EXPECT_TRUE(game->IceMinigame3TutDone);
  EXPECT_FALSE(t->HandTut->activeSelf());
  StepSeconds(1.05f);
  EXPECT_EQ(t->TimeText->text, "19");
  StepSeconds(19.1f);
  EXPECT_TRUE(t->LoseImage->activeSelf());
  // Taps during the lose screen (the screen itself keeps fingers off the button) still fill the
  // bar, but the first end stands.
  for (int i = 0; i < 20; ++i) t->UpdateProgressBar();
  StepFrames(1);
  EXPECT_TRUE(bar->hasWon());
  EXPECT_FALSE(t->VictoryText->activeSelf());
}

TEST_F(IceTappingTest, ATapSoundsShakesTheMixerAndSendsUpAFadingTextThatIsGoneAfterASecond) {
  Open(true);
  const Vector3 home = t->transform()->position();
  engine->Get<Input>().FeedTouchBegin(0, button);
  StepFrames(1);  // the finger stays down
  EXPECT_EQ(Plays("Whoosh"), 1);
  EXPECT_NEAR(bar->currentProgress(), 0.05f - 0.15f / 60, 1e-5f);  // a tap, and a frame's drain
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
  EXPECT_TRUE(t->MixerAnimator->IsInState("Shake"));  // until the finger is lifted
  engine->Get<Input>().FeedTouchEnd(0, button);
  StepSeconds(0.2f);
  EXPECT_NEAR(text->position().y, startY + 5, 0.02f);
  StepSeconds(0.1f);
  EXPECT_TRUE(engine->FindObjectsOfType<FloatingText>().empty());
  EXPECT_TRUE(t->MixerAnimator->IsInState("Still"));
  EXPECT_NEAR(t->transform()->position().y, home.y, 1e-5f);
}

}  // namespace
}  // namespace ws
