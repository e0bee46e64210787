// Buttons of the shipped station say what they do: two actions side by side never look the
// same, the summary's doubling shows an advertisement, and a price the purse cannot cover looks
// different from one it can.
#include "core/economy_manager.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class ButtonLooksTest : public testing::ShippedStationTest {
 protected:
  const Sprite* Back(const std::string& path) {
    GameObject* g = At(path);
    return g ? g->GetComponent<Image>()->sprite : nullptr;
  }
};

TEST_F(ButtonLooksTest, DifferentActionsSideBySideLookDifferent) {
  const struct {
    const char* panel;
    const char* a;
    const char* b;
  } pairs[] = {{"PopupCanvas/ConfirmPurchase/Panel/", "Close", "Confirm"},  // Back and Buy
               {"PopupCanvas/IdlePursePopup/Panel/", "Close", "CollectIdle"},  // OK and Collect
               {"PopupCanvas/GuadagnoFinalUI/Panel/", "Collect", "Double"},
               {"PopupCanvas/HireConfirm/Panel/", "Close", "Confirm"},
               {"PopupCanvas/TrainPanel/Panel/", "Close", "Buy"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.panel);
    const Sprite* a = Back(std::string(p.panel) + p.a);
    const Sprite* b = Back(std::string(p.panel) + p.b);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
  }
  EXPECT_EQ(At("PopupCanvas/GuadagnoFinalUI/Panel/Double/Icon")->GetComponent<Image>()->sprite, Sprites::Get("ad"))
      << "doubling plays an advertisement, it costs no gem";
}

TEST_F(ButtonLooksTest, APriceThePurseCannotCoverLooksDifferentAndFollowsThePurse) {
  const std::string card = "PopupCanvas/Pizzeria Menu/Panel/Card 1/Buy";
  EconomyManager::Instance->CurrentCoins = 1000;
  TapWorldUi(At("Shops/Pizzeria/DecorationCavas/Decorate"));
  const Sprite* affordable = Back(card);
  const Color amount = At(card + "/Label")->GetComponent<Text>()->color;
  EconomyManager::Instance->CurrentCoins = 1;
  StepFrames(1);
  EXPECT_NE(Back(card), affordable);
  EXPECT_NE(At(card + "/Label")->GetComponent<Text>()->color, amount);
  EconomyManager::Instance->CurrentCoins = 1000;
  StepFrames(1);
  EXPECT_EQ(Back(card), affordable);
}

}  // namespace
}  // namespace ws
