// Pineapple removal, played through the registered scene: pieces are dragged off the pizza as a
// player's finger would.
#include <string>
#include <vector>

#include "minigames/kit/minigame_content.h"
#include "minigames/minigame_fixture.h"
#include "minigames/pineapple_removal/draggable_ingredient3.h"
#include "minigames/pineapple_removal/hand_tut_pizza_minigame3.h"
#include "minigames/pineapple_removal/pineapple_removal_builder.h"
#include "minigames/pineapple_removal/pineapple_removal_content.h"
#include "minigames/pineapple_removal/pizza_minigame3.h"
#include "platform/ui/ui_image.h"

namespace ws {
namespace {

// Plays the pineapple scene from hand-written content, so expected numbers follow from the
// constructor and not from the shipped file. Each scene test calls `Open`, which stores the
// content, builds the scene and fetches the controller; pieces then leave through pointer drags
// while frames are stepped by hand. The controller's `NumIngredients` falls when a piece's fade
// ends, not on release, so tests step past the fade before reading it. The last test needs no
// scene and checks the parser alone.
class PineappleTest : public testing::MinigameTest {
 protected:
  // Ten places in two rows: x runs from -135 to 135 in steps of 30, with y at -60 for even and 60
  // for odd indexes, so neighbours in a row are 60 apart.
  PineappleTest() {
    content.seconds = 12;
    content.pizzaSize = 440;
    for (int i = 0; i < 10; ++i) content.places.push_back({-135.0f + 30.0f * static_cast<float>(i), i % 2 ? 60.0f : -60.0f});
    content.ease = Ease::Linear;
    content.handFrom = {0, 0};
    content.handTo = {300, 0};
    content.handSeconds = 1;
    content.handAlpha = 0.2f;
  }
  // The content must be stored before the base `Open`, whose scene is built from it; a test that
  // wants other values changes `content` first.
  void Open() {
    SetMinigameContent(content);
    MinigameTest::Open(kPineappleRemovalScene);
    controller = PizzaMinigame3::Instance;
    ASSERT_NE(controller, nullptr);
  }
  /// The pieces on the pizza now.
  std::vector<GameObject*> Shown() const {
    // A snapshot in the order of `Ananas`: pieces hidden later stay in the returned list, so tests
    // can keep indexing it.
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& p : controller->Ananas)
      if (p && p->activeSelf()) out.push_back(p.get());
    return out;
  }
  // Read afresh at each call, so a piece that has moved is caught where it is now.
  Vector2 Centre(GameObject* g) const { return GetRectTransform(g)->worldRect().center(); }
  /// Drags a piece off the pizza and lets it go.
  void Remove(GameObject* piece) { Drag(Centre(piece), {1150, 200}); }
  // Gives up after 200 frames, so a clock that never starts fails the test instead of hanging it.
  void RunToTheClock() {
    for (int i = 0; i < 200 && !controller->StartTimer; ++i) StepFrames(1);
    ASSERT_TRUE(controller->StartTimer);
  }
  GameObject* Screen(const char* name) { return Under("PineappleCanvas", name); }

  PineappleRemovalContent content;
  // Null until `Open`; it must be fetched again whenever the scene is reloaded.
  PizzaMinigame3* controller = nullptr;
};

// With seven of ten drawn evenly, a given place stays empty in all 12 rounds with a chance of
// 0.3^12, about one in two million, so the final check practically never fails by luck.
TEST_F(PineappleTest, OfTenPlacesSevenRandomOnesShow) {
  Open();
  std::vector<int> seen(10, 0);
  for (int round = 0; round < 12; ++round) {
    EXPECT_EQ(controller->NumIngredients, 7);
    EXPECT_EQ(Shown().size(), 7u);
    // The place's index is what follows the first seven characters of the piece's name.
    for (GameObject* piece : Shown()) ++seen[static_cast<size_t>(std::stoi(piece->name.substr(7)))];
    engine->UnloadSceneAsync(kPineappleRemovalScene);
    StepFrames(1);
    engine->LoadScene(kPineappleRemovalScene, LoadSceneMode::Additive);
    StepFrames(1);
    controller = PizzaMinigame3::Instance;
    ASSERT_NE(controller, nullptr);
  }
  for (int place = 0; place < 10; ++place) EXPECT_GT(seen[static_cast<size_t>(place)], 0) << place;
}

TEST_F(PineappleTest, AllRemovedBeforeTheClockStartsIsWonInTheFirstRunningFrame) {
  Open();
  for (GameObject* piece : Shown()) Remove(piece);
  StepSeconds(DraggableIngredient3::kFadeSeconds + 0.1f);
  EXPECT_EQ(controller->NumIngredients, 0);
  EXPECT_FALSE(controller->StartTimer);
  EXPECT_FALSE(Ended());
  // With no pieces left, the win still waits for the clock to run.
  RunToTheClock();
  StepFrames(1);
  EXPECT_TRUE(Screen("VictoryText")->activeSelf());
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
}

// The last piece is let go 0.2 s before the time is up; its fade ends after it, so the time
// ends the minigame first.
TEST_F(PineappleTest, APieceLetGoJustBeforeTheEndStillFadingLoses) {
  Open();
  RunToTheClock();
  std::vector<GameObject*> pieces = Shown();
  // Leaves out the last piece, so the count is down to 1 when that one is let go.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) Remove(pieces[i]);
  while (controller->currentTime() > 0.2f) StepFrames(1);
  Remove(pieces.back());
  // Covers the 0.2 s left on the clock and the rest of the fade.
  StepSeconds(0.5f);
  EXPECT_TRUE(Screen("LoseImage")->activeSelf());
  EXPECT_FALSE(Screen("VictoryText")->activeSelf());
  EXPECT_EQ(controller->NumIngredients, 0) << "the fade still ended";
}

TEST_F(PineappleTest, ARedraggedFadingPieceCountsOnce) {
  Open();
  RunToTheClock();
  std::vector<GameObject*> pieces = Shown();
  Remove(pieces[0]);
  StepFrames(3);
  // Had the second release counted too, the count would be 5 and not 6.
  Drag(Centre(pieces[0]), {1150, 500});  // caught again while it fades
  StepSeconds(DraggableIngredient3::kFadeSeconds + 0.1f);
  EXPECT_EQ(controller->NumIngredients, 6);
  EXPECT_FALSE(pieces[0]->activeSelf());
  // Removes indexes 1 to 5, which takes the count from 6 to 1.
  for (size_t i = 1; i + 1 < pieces.size(); ++i) Remove(pieces[i]);
  StepSeconds(DraggableIngredient3::kFadeSeconds + 0.1f);
  EXPECT_EQ(controller->NumIngredients, 1);
  EXPECT_FALSE(Ended()) << "one piece is still on the pizza";
}

TEST_F(PineappleTest, TheHandShowsTheGestureTwiceAndIsGoneForGood) {
  Open();
  auto* hand = Screen("HandTutorial")->GetComponent<HandTutPizzaMinigame3>();
  ASSERT_NE(hand, nullptr);
  RectTransform* rect = hand->imageRectTransform.get();
  const Vector2 start = rect->anchoredPosition();
  StepSeconds(0.5f);  // the default ease: three quarters of the way at half time
  EXPECT_NEAR(rect->anchoredPosition().x, start.x + 300 * EaseValue(kDefaultEase, 0.5f), 6);
  // The alpha goes from 1 to `handAlpha`, 0.2, hence the 0.8; at three quarters of the way it is 1
  // - 0.6 = 0.4.
  EXPECT_NEAR(hand->image->color.a, 1 - 0.8f * EaseValue(kDefaultEase, 0.5f), 0.03f);
  StepSeconds(0.55f);
  EXPECT_LT(rect->anchoredPosition().x, start.x + 40) << "the second pass starts from the start again";
  EXPECT_GT(hand->image->color.a, 0.85f);
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  // 2.05 s in all, just past two passes of 1 s each.
  StepSeconds(1.0f);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  StepSeconds(3);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
}

// Six places are one short of the seven pieces a game shows; the message must name the file, the
// field and the count found.
TEST(PineappleContentTest, TheLoaderRefusesFewerThanSevenPlaces) {
  std::string error;
  const std::string text = R"({"seconds": 12, "pizza_size": 440, "places": [[0, 0], [10, 10], [20, 20], [30, 30], [40, 40], [50, 50]],
                               "ease": "OutBack", "hand": {"from": [0, 0], "to": [300, 0], "seconds": 1, "alpha": 0.2}})";
  EXPECT_FALSE(ParseContent<PineappleRemovalContent>(text, "pineapple_removal.json", error, ReadPineappleRemoval));
  EXPECT_EQ(error, "pineapple_removal.json: places: expected a list of at least 7 entries (got 6)");
}

}  // namespace
}  // namespace ws
