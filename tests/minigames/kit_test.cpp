// The minigame kit, through the registered scenes: every minigame comes up with a camera of its
// own that the station camera never moves, and a visit ends once, with the first result, however
// the player leaves.
#include <vector>

#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_fixture.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_assembly_builder.h"
#include "platform/media/camera.h"

namespace ws {
namespace {

class KitTest : public testing::MinigameTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing::KeepShippedMinigameContent()); }
  // Records the result of each exit in order, so comparing `exits` with a one-element list checks
  // both the result and that the visit ended once.
  void OpenWithExits(const std::string& scene) {
    Open(scene, [this] {
      exit_ = {GameManager::OnExitShop, [this](ShopState&, bool win) { exits.push_back(win); }};
    });
  }
  /// Plays the pizza's order through to the end, right or (`wrong`) with the sauce twice.
  void PlayPizza(bool wrong) {
    // Drags wait for the round to start; the limit of 200 frames, a little over 3 s, keeps a round
    // that never starts from hanging the test.
    Pizza* pizza = Pizza::Instance;
    for (int i = 0; i < 200 && !pizza->StartTimer; ++i) StepFrames(1);
    const std::vector<std::string> recipe = pizza->PizzaIngredients;
    for (size_t i = 0; i < recipe.size(); ++i) {
      // The wrong order repeats the first ingredient in second place: a recipe of A, B, C is
      // played as A, A, C.
      const std::string& name = wrong && i == 1 ? recipe[0] : recipe[i];
      Drag(ScreenOf("PizzaCanvas/PlayArea/Shelf/" + name + " Spot/" + name), ScreenOf("PizzaCanvas/PlayArea/PizzaSlot"));
    }
    StepFrames(1);
  }
  GameObject* Screen(const char* name) { return Under("PizzaCanvas", name); }

  std::vector<bool> exits;
  // Declared after `exits` and so destroyed before it, which matters because the handler pushes
  // into that vector.
  Event<ShopState&, bool>::Subscription exit_;
};

TEST_F(KitTest, EveryMinigameHasACameraOfItsOwnThatTheStationCameraNeverMoves) {
  for (const MinigameRegistration& minigame : ShippedMinigames().all()) {
    SCOPED_TRACE(minigame.scene);
    Open(minigame.scene);
    Scene* scene = engine->GetSceneByName(minigame.scene);
    Camera* own = Camera::OfScene(scene);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(Camera::main(), own);
    const Vector3 at = own->transform()->position();
    const float size = own->orthographicSize;
    // The station camera is moved, resized and then outranked by the shop's, three changes that
    // would show in the minigame's camera if the two were linked.
    cameraMain->transform()->SetPosition({12, 7, 0});
    cameraMain->orthographicSize = 3;
    cameraShop->priority = cameraMain->priority + 1;  // even a close-up going live
    StepFrames(3);
    EXPECT_EQ(own->transform()->position(), at);
    EXPECT_EQ(own->orthographicSize, size);
    // Proves that the close-up really went live, so the unchanged values above are not just the
    // result of nothing having happened.
    EXPECT_EQ(Camera::main()->orthographicSize, cameraShop->orthographicSize);
    // The shop camera is ranked below the main one again and the scene unloaded, so the next
    // minigame in the loop starts from the same station.
    cameraShop->priority = cameraMain->priority - 1;
    engine->UnloadSceneAsync(minigame.scene);
    StepFrames(2);
  }
}

TEST_F(KitTest, LeavingWhileTheVictoryShowsEndsTheVisitAsTheWinItIs) {
  OpenWithExits(kPizzaAssemblyScene);
  PlayPizza(false);
  ASSERT_TRUE(Screen("VictoryText")->activeSelf());
  Tap(ScreenOf("PizzaCanvas/Leave"));
  EXPECT_EQ(exits, std::vector<bool>{true});
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
  // Long enough for the victory screen's own exit, due 1.3 s after it shows, to come and be
  // ignored.
  StepSeconds(1.5f);
  EXPECT_EQ(exits, std::vector<bool>{true}) << "the victory screen's own exit finds the visit over";
  EXPECT_EQ(engine->GetSceneByName(kPizzaAssemblyScene), nullptr);
}

TEST_F(KitTest, LeavingDuringPlayIsALossAtOnceAndTheFirstResultStands) {
  OpenWithExits(kPizzaAssemblyScene);
  // Waits out the launcher, so that leaving happens in the Running phase and not before play has
  // begun.
  StepSeconds(2.1f);
  ASSERT_EQ(session->phase(), MinigamePhase::Running);
  Tap(ScreenOf("PizzaCanvas/Leave"));
  EXPECT_EQ(exits, std::vector<bool>{false});
  EXPECT_EQ(session->phase(), MinigamePhase::Lost);
  EXPECT_TRUE(customer->Anger->activeSelf());
}

TEST_F(KitTest, AResultScreenShownAfterTheFirstEndHidesAgainAndChangesNothing) {
  OpenWithExits(kPizzaAssemblyScene);
  PlayPizza(true);
  ASSERT_TRUE(Screen("LoseImage")->activeSelf());
  // Two late attempts to turn the loss into a win, one through the minigame and one by showing the
  // screen directly. The screen is checked without stepping a frame, so it has to hide again
  // within the SetActive call.
  Pizza::Instance->EndMinigame(true);
  Screen("VictoryText")->SetActive(true);
  EXPECT_FALSE(Screen("VictoryText")->activeSelf());
  EXPECT_EQ(session->phase(), MinigamePhase::Lost);
  StepSeconds(1.5f);
  EXPECT_EQ(exits, std::vector<bool>{false});
}

}  // namespace
}  // namespace ws
