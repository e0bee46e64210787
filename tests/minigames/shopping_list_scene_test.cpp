// The market played through its registered scene, built from the shipped data: the wanted
// items are tapped through the scene's own camera, and the visit ends with a win when both are
// in the cart in time, or with a loss once the missing ones have been shown.
#include "minigames/minigame_fixture.h"
#include "minigames/shopping_list/clicker.h"
#include "minigames/shopping_list/shopping_list_builder.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"

namespace ws {
namespace {

class MarketSceneTest : public testing::MinigameTest {
 protected:
  void Open() {
    ASSERT_NO_FATAL_FAILURE(testing::KeepShippedMinigameContent());
    MinigameTest::Open(kShoppingListScene);
    Scene* scene = engine->GetSceneByName(kShoppingListScene);
    camera = Camera::OfScene(scene);
    for (const auto& o : engine->objects())
      if (o->scene() == scene)
        if (auto* c = o->GetComponent<Clicker>()) search = c;
    ASSERT_NE(search, nullptr);
    ASSERT_NE(camera, nullptr);
  }
  void TapItem(GameObject* item) {
    const Vector3 s = camera->WorldToScreenPoint(item->transform()->position());
    engine->Get<Input>().Tap({s.x, s.y});
    StepFrames(2);
  }
  Clicker* search = nullptr;
  Camera* camera = nullptr;
};

TEST_F(MarketSceneTest, BothItemsTappedInTimeEndTheVisitAsAWin) {
  Open();
  ASSERT_EQ(search->tes.size(), 2u);
  ASSERT_EQ(At("MarketCanvas/PlayArea/ShoppingList/Items")->transform()->children().size(), 2u);
  EXPECT_NE(At("MarketCanvas/Banner"), nullptr) << "the task shows during the intro";
  StepSeconds(2.1f);
  EXPECT_EQ(At("MarketCanvas/Banner"), nullptr);
  EXPECT_EQ(session->phase(), MinigamePhase::Running);
  GameObject* first = search->tes[0].get();
  GameObject* second = search->tes[1].get();
  TapItem(first);
  StepSeconds(1);
  TapItem(second);
  EXPECT_TRUE(search->ShoppingList.empty());
  StepSeconds(1.7f);
  EXPECT_TRUE(session->won());
  EXPECT_NE(At("MarketCanvas/VictoryText"), nullptr);
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
}

TEST_F(MarketSceneTest, WhenTimeRunsOutTheMissingItemsAreShownThenTheVisitIsLost) {
  Open();
  const int32_t seconds = search->StartSeconds;
  StepSeconds(2.1f + static_cast<float>(seconds) - 1);
  EXPECT_TRUE(search->GameFinished);
  EXPECT_TRUE(search->revealing());
  EXPECT_FALSE(session->ended());
  StepSeconds(3.3f);
  EXPECT_TRUE(session->ended());
  EXPECT_FALSE(session->won());
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_TRUE(customer->Anger->activeSelf());
}

}  // namespace
}  // namespace ws
