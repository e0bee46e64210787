// Shops open with one minigame and gain the others with the decorations the content binds to
// them: bought through taps, the card's minigame joins the shop's list once, and stays after a
// restart.
#include <algorithm>

#include "core/economy_manager.h"
#include "shops/shop_state.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class MinigameUnlockTest : public testing::ShippedStationTest {
 protected:
  void Buy(int card) {
    TapWorldUi(At("Shops/Pizzeria/DecorationCavas/Decorate"));
    Tap(At("PopupCanvas/Pizzeria Menu/Panel/Card " + std::to_string(card) + "/Buy"));
    Tap(At("PopupCanvas/ConfirmPurchase/Panel/Confirm"));
    Tap(At("PopupCanvas/Pizzeria Menu/Panel/Close"));
  }
  std::vector<std::string> Scenes() { return At("Shops/Pizzeria")->GetComponent<ShopState>()->SceneNames; }
};

TEST_F(MinigameUnlockTest, TheBoundDecorationAddsItsMinigameOnceAndTheSaveKeepsIt) {
  const content::Shop& pizzeria = content::Current().station.shops.front();
  ASSERT_EQ(pizzeria.scenes.size(), 1u) << "a shop opens with one minigame";
  const auto bound = std::find_if(pizzeria.decorations.begin(), pizzeria.decorations.end(),
                                  [](const content::DecorationCard& d) { return !d.unlocks.empty(); });
  ASSERT_NE(bound, pizzeria.decorations.end());
  const int card = static_cast<int>(bound - pizzeria.decorations.begin()) + 1;
  EXPECT_EQ(Scenes(), pizzeria.scenes);

  EconomyManager::Instance->CurrentCoins = 100000;
  for (int i = 1; i < card; ++i) Buy(i);
  EXPECT_EQ(Scenes(), pizzeria.scenes) << "the cards before it unlock nothing";
  Buy(card);
  std::vector<std::string> expected = pizzeria.scenes;
  expected.push_back(bound->unlocks);
  EXPECT_EQ(Scenes(), expected);

  Restart();
  EXPECT_EQ(Scenes(), expected) << "the save keeps the unlocked minigame, once";
}

}  // namespace
}  // namespace ws
