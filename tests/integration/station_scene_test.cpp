// The real station scene, played by the bot through taps and drags: a whole train from the
// call to the collected summary, and a restart that keeps what was bought.
#include <string>

#include "autoplay/autoplay_bot.h"
#include "core/economy_manager.h"
#include "core/salvadanaio.h"
#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "real_game.h"
#include "shops/shop_state.h"

namespace ws {
namespace {

class StationSceneTest : public testing::RealGameTest {
 protected:
  StationSceneTest() { Start(); }
  /// Plays until the bot is done; false when `seconds` of game time were not enough.
  bool Play(AutoplayBot& bot, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      StepFrames(1);
      bot.AfterFrame();
      if (bot.Done()) return true;
    }
    return false;
  }
  /// A tap at the middle of an interface element, through the real input path.
  void Tap(GameObject* element) {
    ASSERT_NE(element, nullptr);
    Input::current().Tap(GetRectTransform(element)->worldRect().center());
    StepFrames(3);
  }
  GameObject* SummaryButton(const char* name) {
    return Salvadanaio::Instance->GuadagnoFinalUI->transform()->Find("Panel")->Find(name)->gameObject();
  }
  ShopState* Shop(const char* name) {
    for (ShopState* s : engine->FindObjectsOfType<ShopState>(true))
      if (s->gameObject()->name == name) return s;
    return nullptr;
  }
};

TEST_F(StationSceneTest, AWholeTrainFromTheCallToTheCollectedSummary) {
  AutoplayBot bot(*engine, 1, 7);
  bot.mistakeRate = 0;
  const int32_t coinsBefore = EconomyManager::Instance->CurrentCoins;
  ASSERT_TRUE(Play(bot, 600)) << bot.Finish().ToJson();
  const AutoplayReport& r = bot.Finish();
  EXPECT_EQ(r.trains_completed, 1);
  EXPECT_TRUE(r.invariant_violations.empty()) << r.ToJson();
  EXPECT_GE(r.minigames_won, 1) << r.ToJson();
  EXPECT_FALSE(Salvadanaio::Instance->GuadagnoFinalUI->activeSelf()) << "the summary was collected";
  EXPECT_EQ(Salvadanaio::Instance->Guadagno, 0);
  // What the bot spent on decorations came back with the train's earnings, and more.
  int spent = 0;
  for (const auto& shop : content::Current().station.shops)
    for (int i = 0; i < r.shop_levels.at(shop.name) - 1; ++i) spent += shop.decorations[static_cast<size_t>(i)].price;
  EXPECT_GT(r.coins + spent, coinsBefore) << r.ToJson();
}

TEST_F(StationSceneTest, TheSummaryPaysTwiceAfterAWatchedAdvertisementAndNothingExtraAfterASkippedOne) {
  StepSeconds(3);  // the camera's intro
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    Salvadanaio::Instance->AggiungiGuadagno(55);
    Salvadanaio::Instance->MostraGuadagnoFinal();
    StepSeconds(1);
    ASSERT_TRUE(Salvadanaio::Instance->GuadagnoFinalUI->activeInHierarchy());
    const int32_t coins = EconomyManager::Instance->CurrentCoins;
    Tap(SummaryButton("Double"));
    GameObject* ad = engine->Find("AdCanvas/SafeArea/Advertisement");
    ASSERT_NE(ad, nullptr) << "the advertisement is showing";
    if (watch) {
      StepSeconds(6);
      EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins + 110);
      EXPECT_EQ(Salvadanaio::Instance->Guadagno, 0);
      EXPECT_FALSE(Salvadanaio::Instance->GuadagnoFinalUI->activeSelf());
    } else {
      Tap(ad->transform()->Find("Close")->gameObject());
      StepSeconds(1);
      EXPECT_EQ(engine->Find("AdCanvas/SafeArea/Advertisement"), nullptr);
      EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins);
      EXPECT_EQ(Salvadanaio::Instance->Guadagno, 55);
      EXPECT_TRUE(Salvadanaio::Instance->GuadagnoFinalUI->activeSelf()) << "the summary stays open";
    }
  }
}

TEST_F(StationSceneTest, ARestartKeepsABoughtDecorationAndItsShopLevel) {
  EconomyManager::Instance->CurrentCoins = 60;  // enough for the first card only
  AutoplayBot bot(*engine, 1, 3);
  bot.mistakeRate = 0;
  ASSERT_TRUE(Play(bot, 600));
  ShopState* pizzeria = Shop("Pizzeria");
  ASSERT_TRUE(pizzeria);
  ASSERT_GE(pizzeria->ShopLevel, 2) << bot.Finish().ToJson();
  const int32_t level = pizzeria->ShopLevel;
  const int32_t earnings = pizzeria->ShopEarnings;
  const int32_t coins = EconomyManager::Instance->CurrentCoins;

  Restart();
  StepFrames(2);
  pizzeria = Shop("Pizzeria");
  ASSERT_TRUE(pizzeria);
  EXPECT_EQ(pizzeria->ShopLevel, level);
  EXPECT_EQ(pizzeria->ShopEarnings, earnings);
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins);
  GameObject* basil = pizzeria->transform()->Find("Decorations")->Find("Basil pot")->gameObject();
  EXPECT_TRUE(basil->activeSelf()) << "the bought decoration is still shown";
}

}  // namespace
}  // namespace ws
