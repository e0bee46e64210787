// The idle purse: a coin a minute up to its capacity, no catch-up, emptied into the coins.
#include "core/idle_counter.h"
#include "core_fixture.h"
#include "platform/media/particle_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {

// Runs the idle purse against a clock the test moves by hand, so minutes pass without waiting.
// Coins are earned during a frame once the due time has passed, so the clock must move first and a
// frame must follow. Collecting moves the content into the economy manager's coins and updates the
// popup text.
class IdleCounterTest : public testing::CoreTest {
 protected:
  IdleCounter* LoadWithPurse() {
    IdleCounter* purse = nullptr;
    LoadStation([&](Engine& e, testing::Station&) {
      purse = e.CreateObject("IdlePurse")->AddComponent<IdleCounter>();
      purse->progressBar = e.CreateObject("IdleBar")->AddComponent<Slider>();
      GameObject* popup = e.CreateObject("IdlePopup");
      purse->SalvadanaioPopup = popup;
      purse->SalvadanaioText = e.CreateObject("IdleAmount", popup->transform())->AddComponent<Text>();
      purse->CoinParticle = e.CreateObject("IdleCoins")->AddComponent<ParticleSystem>();
      // With automatic play off, a playing effect at the end of a test can only come from
      // collecting.
      purse->CoinParticle->main.playOnAwake = false;
      popup->SetActive(false);
    });
    return purse;
  }
  // Each minute gets its own frame because one long jump earns a single coin: three calls of one
  // minute give 3 coins, one jump of three minutes gives 1.
  void MinutesPass(int minutes) {
    for (int i = 0; i < minutes; ++i) {
      clock->Advance(TimeSpan::FromMinutes(1));
      StepFrames(1);
    }
  }
};

TEST_F(IdleCounterTest, FillsACoinAMinuteUpToItsCapacity) {
  IdleCounter* purse = LoadWithPurse();
  StepFrames(1);
  EXPECT_EQ(purse->GetCurrentCoins(), 1);  // the earliest due time has long passed
  StepSeconds(30);
  EXPECT_EQ(purse->GetCurrentCoins(), 1);
  clock->Advance(TimeSpan::FromMinutes(5 * 60));  // no catch-up: a long absence is worth one coin
  StepFrames(2);
  EXPECT_EQ(purse->GetCurrentCoins(), 2);
  EXPECT_EQ(purse->progressBar->value(), 0.0f);
  MinutesPass(30);
  // Two coins plus thirty minutes would make 32; the purse stops at its capacity of 20.
  EXPECT_EQ(purse->GetCurrentCoins(), 20);
  EXPECT_EQ(purse->progressBar->value(), 1.0f);
}

TEST_F(IdleCounterTest, ThePopupShowsTheAmountWhenOpenedAndZeroOnceCollected) {
  IdleCounter* purse = LoadWithPurse();
  MinutesPass(3);
  purse->OpenPopup();
  EXPECT_TRUE(purse->SalvadanaioPopup->activeSelf());
  EXPECT_EQ(purse->SalvadanaioText->text, "3");
  MinutesPass(2);
  EXPECT_EQ(purse->SalvadanaioText->text, "3");  // not refreshed while open
  purse->CollectCoins();
  EXPECT_EQ(purse->SalvadanaioText->text, "0");
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, 5);
  EXPECT_TRUE(purse->CoinParticle->isPlaying());
}

TEST_F(IdleCounterTest, CollectingEmptiesThePurseIntoTheCoinsAndTheNextCoinWaitsForItsDueTime) {
  IdleCounter* purse = LoadWithPurse();
  // Twenty-five minutes overfill the purse on purpose, so that it has been full for a while when
  // the due time is read.
  MinutesPass(25);
  ASSERT_EQ(purse->GetCurrentCoins(), 20);
  const DateTime due = purse->GetNextEnergyTime();
  EconomyManager::Instance->CurrentCoins = 5;
  purse->CollectCoins();
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, 25);
  EXPECT_EQ(purse->GetCurrentCoins(), 0);
  StepFrames(1);
  EXPECT_EQ(purse->GetCurrentCoins(), 1);  // the due time stored while full had passed
  EXPECT_GT(purse->GetNextEnergyTime(), due);
}

}  // namespace
}  // namespace ws
