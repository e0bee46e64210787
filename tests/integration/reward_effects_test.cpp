// The fly-to-counter effects of the shipped station: a tapped pick-up and a regenerated ticket
// each play a pooled effect whose particles reach their counter, whose icon reacts; each
// effect goes back to its pool when done, so a long run of pick-ups never runs the pool dry.
#include "core/object_pool_behaviour.h"
#include "core/ticket_manager.h"
#include "core/economy_manager.h"
#include "core/idle_counter.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"
#include "core/coin_town.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "support/shipped_station.h"

namespace ws {
namespace {

class RewardEffectsTest : public testing::ShippedStationTest {
 protected:
  ObjectPoolBehaviour* Pool(const char* name) {
    GameObject* g = At(std::string("CoinMagnet/") + name);
    return g ? g->GetComponent<ObjectPoolBehaviour>() : nullptr;
  }
  static int Playing(ObjectPoolBehaviour* pool) {
    int n = 0;
    for (auto& copy : pool->PooledObjects) n += copy && copy->activeSelf();
    return n;
  }
  /// Steps until the counter's icon plays its reaction; false when it did not within `seconds`.
  bool IconReacts(const char* counter, float seconds) {
    Animator* icon = At(std::string("MainCanvas/TopBar/") + counter + "/Icon")->GetComponent<Animator>();
    for (float t = 0; t < seconds; t += kFrame) {
      StepFrames(1);
      if (icon->IsInState("CoinPickup")) return true;
    }
    return false;
  }
};

TEST_F(RewardEffectsTest, ATappedPickUpFliesToThePiggyBankAndItsEffectReturnsToThePool) {
  ObjectPoolBehaviour* pool = Pool("GoldPool");
  ASSERT_NE(pool, nullptr);
  const int pooled = static_cast<int>(pool->PooledObjects.size());
  AudioSystem& audio = engine->Get<AudioSystem>();
  for (int i = 0; i < pooled + 3; ++i) {
    SCOPED_TRACE(i);
    GameObject* coin = engine->Instantiate(*engine->FindTemplate("CoinPickUp"), {-6, -2, 0});
    coin->GetComponentInChildren<CoinTown>()->CoinReward = 5;
    StepFrames(1);
    const int clinks = audio.CountPlays("Coin");
    TapWorld({-6, -2, 0});
    EXPECT_EQ(Playing(pool), 1) << "the tap plays one pooled effect";
    EXPECT_EQ(audio.CountPlays("Coin"), clinks + 1);
    EXPECT_TRUE(IconReacts("PiggyBank", 3)) << "the coins reach the bank's counter";
    StepSeconds(3);
    EXPECT_EQ(Playing(pool), 0) << "a finished effect is back in its pool";
  }
  EXPECT_EQ(static_cast<int>(pool->PooledObjects.size()), pooled) << "the pool never grew";
}

TEST_F(RewardEffectsTest, ARegeneratedTicketFliesToTheTicketCounter) {
  TicketManager::Instance->CurrentTickets = 3;
  StepFrames(1);  // a period starts below the maximum
  clock->Advance(TimeSpan::FromMinutes(TicketManager::kMinutesPerTicket));
  StepFrames(1);
  EXPECT_EQ(TicketManager::Instance->CurrentTickets, 4);
  EXPECT_EQ(Playing(Pool("TicketPool")), 1);
  EXPECT_TRUE(IconReacts("Tickets", 3));
}

TEST_F(RewardEffectsTest, TheIdlePurseShowsHowFullItIsAndItsCollectedCoinsFlyToTheCoinCounter) {
  IdleCounter* purse = engine->FindObjectOfType<IdleCounter>();
  ASSERT_GE(purse->GetCurrentCoins(), 1);
  StepFrames(1);
  EXPECT_EQ(At("MainCanvas/IdlePurse/Badge/Amount")->GetComponent<Text>()->text, std::to_string(purse->GetCurrentCoins()));
  EXPECT_NEAR(At("MainCanvas/IdlePurse/Fill")->GetComponent<Slider>()->value(),
              static_cast<float>(purse->GetCurrentCoins()) / static_cast<float>(purse->MaxCoins), 1e-4f);
  const int32_t coins = EconomyManager::Instance->CurrentCoins;
  const int32_t idle = purse->GetCurrentCoins();
  Tap(At("MainCanvas/IdlePurse"));
  Tap(At("PopupCanvas/IdlePursePopup/Panel/CollectIdle"));
  EXPECT_EQ(EconomyManager::Instance->CurrentCoins, coins + idle);
  EXPECT_GT(At("IdleCoins")->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(IconReacts("Coins", 3)) << "the coins reach the coin counter";
}

}  // namespace
}  // namespace ws
