// Moving between scenes: the consent asked once per data folder, the loading screen's steps,
// the button that loads with a progress bar.
#include <string>
#include <vector>

#include "platform/objects/game_object.h"
#include "platform/save/preferences.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"
#include "shops/button_animation.h"
#include "shops/loading.h"
#include "shops/loading_screen.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Builds small stand-alone scenes in place of the shipped ones. The Build methods only register
// builders; the objects exist, and the pointers below are set, once a test loads the scene. The
// order of registration fixes the build positions: BuildConsent first gives Consent 0, Loading 1
// and "Main 1" 2, while without it Loading is 0.
class LoadingTest : public testing::EngineTest {
 protected:
  // The first scene with its popup; position 1 is the loading scene, then the station.
  void BuildConsent() {
    engine->RegisterScene("Consent", [this](Engine& e, Scene&) {
      popup = e.CreateObject("GDPR_Popup");
      // Hidden from the start, so that a popup seen active later can only have been shown by the
      // component.
      popup->SetActive(false);
      loading = e.CreateObject("Loading")->AddComponent<Loading>();
      loading->GDPR_Popup = popup;
    });
  }
  void BuildLoadingAndStation() {
    engine->RegisterScene("Loading", [this](Engine& e, Scene&) {
      GameObject* g = e.CreateObject("LoadingScreen");
      screen = g->AddComponent<LoadingScreen>();
      screen->progressBar = e.CreateObject("Bar", g->transform())->AddComponent<Slider>();
      screen->progressText = e.CreateObject("Percent", g->transform())->AddComponent<Text>();
    });
    engine->RegisterScene("Main 1", [](Engine& e, Scene&) { e.CreateObject("Station"); });
  }
  // The active scene may be null, which counts as not being in the scene.
  bool InScene(const char* name) { return engine->GetActiveScene() && engine->GetActiveScene()->name() == name; }

  // These point at objects of the current engine's scenes. After the engine is replaced they are
  // stale until the scene that sets them is loaded again.
  GameObject* popup = nullptr;
  Loading* loading = nullptr;
  LoadingScreen* screen = nullptr;
  GameObject* overlay = nullptr;
};

// For each answer, run 0 is the first start, where the question is put and answered, and run 1 is
// the restart, where it must stay away.
TEST_F(LoadingTest, ConsentIsAskedOncePerDataFolderAndFreezesScaledTimeUntilAnswered) {
  struct Case {
    const char* answer;
    int stored;
  };
  for (Case c : {Case{"accept", 0}, Case{"decline", 1}}) {
    // Forgets the previous answer, or the second case would begin as already answered and its
    // popup would never show.
    Preferences::DeleteKey(Loading::kConsentKey);
    for (int run = 0; run < 2; ++run) {
      // A fresh engine over the same data folder is a restart.
      auto clockOwner = std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 1, 10, 0, 0));
      // The old engine is destroyed before the new one is made; assigning the new one directly
      // would have both alive for a moment.
      engine.reset();
      engine = std::make_unique<Engine>();
      engine->SetClock(std::move(clockOwner));
      engine->Get<DataFolder>().Set(dataDir.path());
      BuildConsent();
      BuildLoadingAndStation();
      engine->LoadScene("Consent");
      // The popup is due after one second: still hidden at 0.9 s, and shown at 1.1 s only if no
      // answer is stored.
      StepSeconds(0.9f);
      EXPECT_FALSE(popup->activeSelf());
      StepSeconds(0.2f);
      if (run == 1) {
        EXPECT_FALSE(popup->activeSelf()) << c.answer << ": asked again after a restart";
        EXPECT_EQ(Time::timeScale(), 1);
        continue;
      }
      ASSERT_TRUE(popup->activeSelf()) << c.answer;
      EXPECT_EQ(Time::timeScale(), 0);
      // With the time scale at 0 nothing is added to scaled time, so the value after five more
      // seconds can be compared exactly.
      const double scaled = engine->time().time;
      StepSeconds(5);
      EXPECT_EQ(engine->time().time, scaled) << "scaled time stands still";
      if (c.stored == 0)
        loading->OnUserClickAccept();
      else
        loading->OnUserClickCancel();
      EXPECT_FALSE(popup->activeSelf());
      EXPECT_EQ(Time::timeScale(), 1);
      // The default of -1 tells a missing entry from an accepted one, which is stored as 0.
      EXPECT_EQ(Preferences::GetInt(Loading::kConsentKey, -1), c.stored);
    }
  }
}

TEST_F(LoadingTest, StartGameLoadsBuildPositionOne) {
  BuildConsent();
  BuildLoadingAndStation();
  engine->LoadScene("Consent");
  StepFrames(1);
  loading->StartGame();
  StepFrames(2);
  EXPECT_TRUE(InScene("Loading"));
}

TEST_F(LoadingTest, AnInstantLoadStillShowsTwentyStepsOfFivePercentBeforeTheSwitch) {
  BuildLoadingAndStation();
  engine->LoadScene("Loading");
  std::vector<std::string> shown;
  int frames = 0;
  // The limit of 200 frames ends the loop if the switch never comes; the assertion after it then
  // reports that.
  while (!InScene("Main 1") && frames < 200) {
    StepFrames(1);
    ++frames;
    // `screen` belongs to the Loading scene, so it must not be read once another scene is active.
    if (!InScene("Loading")) break;
    const std::string& t = screen->progressText->text;
    // A text that stays up for several frames is recorded once, which leaves the list of distinct
    // steps in the order shown.
    if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
  }
  ASSERT_TRUE(InScene("Main 1"));
  std::vector<std::string> expected;
  for (int p = 5; p <= 100; p += 5) expected.push_back(std::to_string(p) + "%");
  EXPECT_EQ(shown, expected);
  // 0.5 s at 60 frames a second, then at least twenty frames of steps.
  EXPECT_GE(frames, 30 + 20);
  // Four frames of slack for the scene changes, so the switch has to come between frame 50 and
  // frame 54.
  EXPECT_LE(frames, 30 + 20 + 4);
}

// 12.5 goes down to 12 and 13.5 goes up to 14, both even. A progress a hair above 1 must still
// read 100%.
TEST(LoadingScreenText, HalvesRoundToTheEvenNeighbour) {
  EXPECT_EQ(LoadingScreen::PercentText(0.125f), "12%");
  EXPECT_EQ(LoadingScreen::PercentText(0.135f), "14%");
  EXPECT_EQ(LoadingScreen::PercentText(1.0000001f), "100%");
  EXPECT_EQ(LoadingScreen::PercentText(0.45f), "45%");
}

// With a duration of 0.2 s the load is due at 0.4 s. The checks fall at 0.1 s, where the button
// has grown, at 0.38 s, where the overlay is still hidden, and at 0.42 s, where the load has
// begun.
TEST_F(LoadingTest, ButtonPulseStartsTheLoadTwoDurationsAfterTheTapAndShowsProgress) {
  BuildLoadingAndStation();
  engine->RegisterScene("Menu", [this](Engine& e, Scene&) {
    GameObject* b = e.CreateObject("PlayButton");
    auto* anim = b->AddComponent<ButtonAnimation>();
    anim->Duration = 0.2f;
    overlay = e.CreateObject("LoadingOverlay");
    overlay->SetActive(false);
    anim->loadingScreen = overlay;
    anim->slider = e.CreateObject("Bar", overlay->transform())->AddComponent<Slider>();
    anim->progressText = e.CreateObject("Percent", overlay->transform())->AddComponent<Text>();
  });
  engine->LoadScene("Menu");
  auto* anim = FindObjectOfType<ButtonAnimation>();
  anim->PlayButtonAnimation(engine->BuildIndexOf("Main 1"));
  StepSeconds(0.1f, 0.01f);
  EXPECT_GT(anim->transform()->localScale().x, 1.0f);
  StepSeconds(0.28f, 0.01f);
  EXPECT_FALSE(overlay->activeSelf());
  StepSeconds(0.04f, 0.01f);
  // An instant load may already have switched scenes. The scene is tested first, so `overlay` is
  // not read after its own scene has been replaced.
  EXPECT_TRUE(InScene("Main 1") || overlay->activeSelf()) << "the load starts 0.4 s after the tap";
  StepFrames(3);
  EXPECT_TRUE(InScene("Main 1"));

  // The fraction is progress over 0.9: 0.45 is half of it, and 0.95 gives about 1.06, which the
  // clamp holds at 1.
  EXPECT_EQ(ButtonAnimation::PercentText(Mathf::Clamp01(0.45f / 0.9f)), "50%");
  EXPECT_EQ(ButtonAnimation::PercentText(Mathf::Clamp01(0.95f / 0.9f)), "100%");
}

}  // namespace
}  // namespace ws
