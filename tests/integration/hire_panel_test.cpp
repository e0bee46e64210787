// The hire panel of the shipped station, through taps: a hire asks first, is paid once, and
// the card says so, also after a restart.
#include "core/economy_manager.h"
#include "scenes/content.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class HirePanelTest : public testing::ShippedStationTest {
 protected:
  static constexpr const char* kCard = "PopupCanvas/HirePanel/Panel/Gelateria Card";
  GameObject* Confirm() { return At("PopupCanvas/HireConfirm"); }
  /// Opens the panel and taps the card's button; true when the confirm panel asked.
  bool TapHire() {
    Tap(At("MainCanvas/EmployeeButton"));
    Tap(At(std::string(kCard) + "/Hire"));
    return Confirm() && Confirm()->activeInHierarchy();
  }
  /// The gems left of 20 once the gelateria is hired at its price in the content.
  static int32_t LeftAfterHire() { return 20 - content::Current().station.shops.at(1).hireGems; }
  bool Shown(const std::string& path) {
    GameObject* g = At(path);
    return g && g->activeInHierarchy();
  }
};

TEST_F(HirePanelTest, AHireAsksFirstAndASecondTapOnAHiredCardTakesNoGems) {
  EconomyManager::Instance->CurrentGems = 20;
  ASSERT_TRUE(TapHire()) << "the gems are spent only once the player confirms";
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, 20);
  Tap(At("PopupCanvas/HireConfirm/Panel/Confirm"));
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, LeftAfterHire());
  EXPECT_TRUE(At("Shops/Gelateria")->activeSelf());
  EXPECT_FALSE(Shown("PopupCanvas/HirePanel")) << "the panel closes on the hired shop";

  EXPECT_FALSE(TapHire()) << "a hired card asks nothing";
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, LeftAfterHire()) << "the shop was already hired";
  EXPECT_TRUE(Shown(std::string(kCard) + "/NotAvailable/Hired"));
  EXPECT_FALSE(Shown(std::string(kCard) + "/NotAvailable/Lock"));
}

TEST_F(HirePanelTest, TheCardSaysHiredAfterARestart) {
  EconomyManager::Instance->CurrentGems = 20;
  ASSERT_TRUE(TapHire());
  Tap(At("PopupCanvas/HireConfirm/Panel/Confirm"));
  Restart();
  Tap(At("MainCanvas/EmployeeButton"));
  EXPECT_TRUE(Shown(std::string(kCard) + "/NotAvailable/Hired"));
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, LeftAfterHire());
}

TEST_F(HirePanelTest, BackClosesTheQuestionWithoutHiring) {
  EconomyManager::Instance->CurrentGems = 20;
  ASSERT_TRUE(TapHire());
  Tap(At("PopupCanvas/HireConfirm/Panel/Close"));
  EXPECT_FALSE(Shown("PopupCanvas/HireConfirm"));
  EXPECT_EQ(EconomyManager::Instance->CurrentGems, 20);
  EXPECT_FALSE(At("Shops/Gelateria")->activeSelf());
}

}  // namespace
}  // namespace ws
