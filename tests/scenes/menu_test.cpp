// The shipped first scene: on a first start its menu waits for the consent answer; its Play
// button pulses, then loads the loading scene while an overlay shows the progress.
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/save/preferences.h"
#include "platform/ui/rect_transform.h"
#include "scenes/content.h"
#include "scenes/front_scenes.h"
#include "shops/loading.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

// Drives the shipped consent scene as a player would. StartGame loads the content and opens the
// scene, Play finds the button even while it is hidden, and Tap goes through the input at the
// button's place on screen.
class MenuTest : public testing::EngineTest {
 protected:
  void StartGame() {
    // A fatal failure in here returns only from this helper, not from the test that called it.
    ASSERT_NO_FATAL_FAILURE(testing::LoadShippedStation(*engine));  // content and the build list
    ASSERT_TRUE(engine->LoadScene(scenes::kConsentScene));
    StepFrames(1);
  }
  GameObject* Play() {
    Transform* canvas = nullptr;
    // Walks all the objects for the canvas without a parent, then goes down by name. A missing
    // canvas or safe area gives null, but a safe area without "Play" is not handled.
    for (auto& o : engine->objects())
      if (o->name == "ConsentCanvas" && !o->transform()->parent()) canvas = o->transform();
    Transform* area = canvas ? canvas->Find("SafeArea") : nullptr;
    return area ? area->Find("Play")->gameObject() : nullptr;
  }
  void Tap(GameObject* g) {
    Input::current().Tap(GetRectTransform(g)->worldRect().center());
    // Gives the scene two frames to act on the tap before the caller looks.
    StepFrames(2);
  }
};

TEST_F(MenuTest, OnAFirstStartPlayWaitsForTheAnswerThenPulsesAndLoadsWithProgress) {
  StartGame();
  ASSERT_NE(Play(), nullptr);
  // The question is due after one second: at 0.5 s the menu is still hidden, and at 1.1 s the
  // popup must be up.
  StepSeconds(0.5f);
  EXPECT_FALSE(Play()->activeSelf()) << "nothing to tap before the question";
  StepSeconds(0.6f);
  GameObject* accept = engine->Find("ConsentCanvas/SafeArea/GDPR_Popup/Panel/Accept");
  ASSERT_NE(accept, nullptr) << "the question is asked after a second";
  StepSeconds(0.5f);  // it grows in
  Tap(accept);
  EXPECT_TRUE(Play()->activeSelf());

  Tap(Play());
  float grown = 1;
  GameObject* overlay = nullptr;
  // Records the largest scale seen up to the frame in which the overlay appears, since the pulse
  // may be over by then. The limit of 120 frames ends the wait if no overlay comes.
  for (int f = 0; f < 120 && !overlay; ++f) {
    grown = std::max(grown, Play()->transform()->localScale().x);
    if (engine->Find("ConsentCanvas/LoadingOverlay")) overlay = engine->Find("ConsentCanvas/LoadingOverlay");
    StepFrames(1);
  }
  EXPECT_GT(grown, 1.1f) << "the button pulsed first";
  EXPECT_NE(overlay, nullptr) << "the progress shows while the next scene loads";
  for (int f = 0; f < 60 && engine->GetActiveScene()->name() == scenes::kConsentScene; ++f) StepFrames(1);
  EXPECT_EQ(engine->GetActiveScene()->name(), scenes::kLoadingScene) << "Play leads to the loading screen";
}

TEST_F(MenuTest, OnceAnsweredTheMenuShowsAtOnce) {
  // Must be stored before the scene starts. 0 is the value that accepting leaves behind.
  Preferences::SetInt(Loading::kConsentKey, 0);
  StartGame();
  EXPECT_TRUE(Play()->activeSelf());
}

}  // namespace
}  // namespace ws
