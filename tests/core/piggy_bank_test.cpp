// The piggy bank: pick-ups pay in, angry customers take out (never below zero), the departing
// train's summary collects the remaining pick-ups first, and the double reward.
#include <limits>
#include <string>

#include "core/coin_town.h"
#include "core/object_pool_behaviour.h"
#include "core_fixture.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/event_system.h"

namespace ws {
namespace {

// Pays pick-ups into the piggy bank and follows the money to the summary panel and on to the
// purse. DropPickUp makes copies of a template whose CoinTown adds its reward to the bank when
// tapped or auto-collected, then shrinks and is destroyed. The summary first collects what is
// left, waits briefly, then shows the panel and stops the camera; both ways of collecting undo
// that. LoadWithPanel is needed wherever the panel's state is checked.
class PiggyBankTest : public testing::CoreTest {
 protected:
  /// Loads the station with a hidden summary panel under the piggy bank.
  testing::Station LoadWithPanel() {
    return LoadStation([this](Engine& e, testing::Station& s) {
      panel = e.CreateObject("GuadagnoFinalUI");
      panel->SetActive(false);
      s.bank->GuadagnoFinalUI = panel;
    });
  }

  /// A copied pick-up template: the CoinTown sits on a child, as the designers build it.
  CoinTown* DropPickUp(int reward, Vector3 at = {}) {
    // The template is made on the first call and reused afterwards, so several pick-ups in one
    // test are copies of the same one.
    if (!pickUp)
      pickUp = engine->CreateTemplate("CoinPickUp", [](GameObject& root) {
        root.engine().CreateObject("Coin", root.transform())->AddComponent<CoinTown>();
      });
    GameObject* copy = engine->Instantiate(*pickUp, at);
    // The search must include children, since the copy's root carries no CoinTown. For the same
    // reason removing a pick-up means removing its parent object.
    CoinTown* coin = copy->GetComponentInChildren<CoinTown>();
    coin->CoinReward = reward;
    return coin;
  }

  Template* pickUp = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(PiggyBankTest, AngryCustomersTakeHalfTheEarningsRoundedDownButNeverBelowZero) {
  struct Case {
    int bank;
    int shopEarnings;
    int expected;
  };
  // Half of 45 is 22.5, cut to 22: 30 - 22 leaves 8, while 10 - 22 stops at 0. Half of 1 is cut to
  // 0. The last case takes 5 from a value 3 above the lowest 32-bit number, where plain
  // subtraction would overflow; it also ends at 0.
  const Case cases[] = {{30, 45, 8}, {10, 45, 0}, {0, 1, 0}, {std::numeric_limits<int32_t>::min() + 3, 10, 0}};
  testing::Station s = LoadStation();
  for (const Case& c : cases) {
    s.bank->Guadagno = c.bank;
    // The rounding happens in this cast, which drops the fraction; the bank itself receives a
    // whole amount.
    s.bank->RimuoviGuadagno(static_cast<int>(c.shopEarnings * 0.5));
    EXPECT_EQ(s.bank->Guadagno, c.expected) << c.bank << " - half of " << c.shopEarnings;
    EXPECT_EQ(s.bank->GuadagnoText->text, std::to_string(c.expected));
  }
}

TEST_F(PiggyBankTest, PayingInStopsAtTheLimit) {
  testing::Station s = LoadStation();
  s.bank->Guadagno = std::numeric_limits<int32_t>::max() - 1;
  s.bank->AggiungiGuadagno(50);
  EXPECT_EQ(s.bank->Guadagno, std::numeric_limits<int32_t>::max());
}

TEST_F(PiggyBankTest, TheSummaryCollectsEveryPickUpBeforeItReadsTheBank) {
  testing::Station s = LoadWithPanel();
  // Set to true first, so that a false later on can only come from the summary.
  s.camera->CameraCanMove = true;
  DropPickUp(20);
  DropPickUp(35, {2, 0, 0});
  DropPickUp(10, {4, 0, 0});
  StepFrames(1);

  s.bank->MostraGuadagnoFinal();
  // 20 + 35 + 10. The sum is complete when the call returns; only the panel waits, so the amount
  // it shows can't miss a late pick-up.
  EXPECT_EQ(s.bank->Guadagno, 65);  // at once, before the pause
  EXPECT_FALSE(panel->activeSelf());
  // The two steps bracket the pause: nothing is visible after 0.25 seconds, and the panel is open
  // by 0.35. Changing the pause beyond these bounds breaks the test.
  StepSeconds(0.25f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(s.camera->CameraCanMove);
  StepSeconds(0.1f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(s.bank->FinalGuadagnoText->text, "65");
  EXPECT_FALSE(s.camera->CameraCanMove);
  EXPECT_TRUE(engine->FindObjectsOfType<CoinTown>().empty());  // they shrank away during the pause
}

TEST_F(PiggyBankTest, AnEmptyBankShowsNoSummaryAndLeavesTheCameraFree) {
  testing::Station s = LoadWithPanel();
  s.camera->CameraCanMove = true;
  s.bank->MostraGuadagnoFinal();
  // A whole second is well past the summary's pause, so a panel that is still hidden was skipped
  // and is not just late.
  StepSeconds(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(s.camera->CameraCanMove);
}

TEST_F(PiggyBankTest, ThePlainCollectPaysTheBankAndTheDoubleRewardPaysTwiceAndCloses) {
  testing::Station s = LoadWithPanel();
  s.economy->CurrentCoins = 7;
  s.bank->Guadagno = 55;
  s.bank->AddCoinToEconomyManager();
  EXPECT_EQ(s.economy->CurrentCoins, 62);
  EXPECT_EQ(s.bank->Guadagno, 55);  // the panel's own wiring empties it

  // Puts the purse back to 7 while the bank still holds 55, so the double reward starts from the
  // same amounts: 7 + 2 * 55 = 117.
  s.economy->CurrentCoins = 7;
  panel->SetActive(true);
  s.camera->CameraCanMove = false;
  s.bank->GiveDoubleGuadagnoAdReward();
  EXPECT_EQ(s.economy->CurrentCoins, 117);
  EXPECT_EQ(s.bank->Guadagno, 0);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(s.camera->CameraCanMove);

  s.economy->CurrentCoins = 0;
  // Doubling this amount does not fit in 32 bits. The purse must end at the limit and not wrap to
  // a negative sum.
  s.bank->Guadagno = std::numeric_limits<int32_t>::max();
  s.bank->GiveDoubleGuadagnoAdReward();
  EXPECT_EQ(s.economy->CurrentCoins, std::numeric_limits<int32_t>::max());
}

// The two ways out of the summary: the same close, once or twice the bank.
class SummaryCollectTest : public PiggyBankTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SummaryCollectTest, PaysTheBankEmptiesItClosesThePanelAndFreesTheCamera) {
  const bool doubled = GetParam();
  testing::Station s = LoadWithPanel();
  s.economy->CurrentCoins = 7;
  s.bank->Guadagno = 55;
  panel->SetActive(true);
  s.camera->CameraCanMove = false;
  if (doubled)
    s.bank->GiveDoubleGuadagnoAdReward();
  else
    s.bank->CollectGuadagno();
  // The plain way gives 7 + 55 = 62, the doubled one 7 + 110 = 117. Everything checked after this
  // line is the same for both.
  EXPECT_EQ(s.economy->CurrentCoins, doubled ? 117 : 62);
  EXPECT_EQ(s.bank->Guadagno, 0);
  EXPECT_EQ(s.bank->GuadagnoText->text, "0");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(s.camera->CameraCanMove);
}

// The generator turns the bool into a readable suffix, so a failing test is listed as Plain or
// Doubled and not by its index.
INSTANTIATE_TEST_SUITE_P(Collect, SummaryCollectTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Doubled" : "Plain"; });

TEST_F(PiggyBankTest, AHiddenPickUpIgnoresTheAutoCollection) {
  testing::Station s = LoadStation();
  CoinTown* coin = DropPickUp(25);
  // Only the child with the CoinTown is hidden; the root of the copy stays active.
  coin->gameObject()->SetActive(false);
  s.bank->AutoCollectRemainingCoins();
  EXPECT_EQ(s.bank->Guadagno, 0);
  coin->gameObject()->SetActive(true);
  s.bank->AutoCollectRemainingCoins();
  // The same pick-up pays in full once it is visible again, so the first collection skipped it
  // without using it up.
  EXPECT_EQ(s.bank->Guadagno, 25);
}

TEST_F(PiggyBankTest, APickUpWorthNothingStillPlaysItsEffectAndShrinksAwayWithABounce) {
  ObjectPoolData burst{engine->CreateTemplate("GoldBurst", [](GameObject& g) { g.AddComponent<ParticleSystem>(); }), 2,
                       false};
  ObjectPoolBehaviour* pool = nullptr;
  testing::Station s = LoadStation([&](Engine& e, testing::Station& st) {
    pool = e.CreateObject("GoldPool")->AddComponent<ObjectPoolBehaviour>();
    pool->Data = &burst;
    // The magnet finds the pool through this row. The null in the last place means there is no
    // force field, and the burst must still play.
    st.magnet->_magnetData.push_back({ShopItemType::Gold, pool, nullptr});
  });
  CoinTown* coin = DropPickUp(0, {3, 1, 0});
  coin->CoinPickSound = coin->gameObject()->AddComponent<AudioSource>();
  // Refers to the root of the copy, not to the coin, so the test can see that nothing of the
  // template is left behind.
  Ref<GameObject> copy = coin->transform()->parent()->gameObject();
  StepFrames(1);

  coin->AutoCollect();
  EXPECT_EQ(s.bank->Guadagno, 0);
  GameObject* effect = pool->PooledObjects[0].get();
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->transform()->position(), Vector3(3, 1, 0));
  EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(engine->Get<AudioSystem>().CountPlays("Coin"), 1);

  bool bounced = false;
  // Twelve frames are an upper bound; the loop ends as soon as the copy is gone.
  for (int frame = 0; frame < 12 && copy; ++frame) {
    const float before = coin->transform()->localScale().x;
    StepFrames(1);
    // The copy is tested before the scale is read, because the coin is destroyed along with it and
    // its pointer would dangle. Any growth from one frame to the next counts as the bounce.
    if (copy && coin->transform()->localScale().x > before) bounced = true;
  }
  EXPECT_FALSE(copy);  // the whole copied template is gone after its 0.1 s shrink
  EXPECT_TRUE(bounced);  // out-bounce: the shrink overshoots and springs back on its way to zero
}

TEST_F(PiggyBankTest, ATapOnAPickUpPaysItIn) {
  Camera* camera = nullptr;
  testing::Station s = LoadStation([&](Engine& e, testing::Station&) {
    GameObject* view = e.CreateObject("Main Camera");
    // This tag marks the view as the scene's main camera. It stands ten units in front of the
    // pick-up's plane.
    view->tag = "MainCamera";
    view->transform()->SetPosition({0, 0, -10});
    camera = view->AddComponent<Camera>();
  });
  CoinTown* coin = DropPickUp(30, {2, 1, 0});
  // A tap is matched against colliders, so the pick-up needs one to be hit.
  coin->gameObject()->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  StepFrames(1);
  // Converting the world position to screen pixels keeps the tap on the pick-up whatever the
  // screen size.
  engine->Get<EventSystem>().Tap(camera->WorldToScreenPoint({2, 1, 0}).xy());
  EXPECT_EQ(s.bank->Guadagno, 30);
  // A second tap and the departure's auto-collection during the shrink pay nothing more.
  engine->Get<EventSystem>().Tap(camera->WorldToScreenPoint({2, 1, 0}).xy());
  s.bank->AutoCollectRemainingCoins();
  EXPECT_EQ(s.bank->Guadagno, 30);
}

TEST_F(PiggyBankTest, WithSoundEffectsOffAPickUpPaysSilently) {
  testing::Station s = LoadStation([](Engine&, testing::Station& st) { st.game->SFXOn = false; });
  CoinTown* coin = DropPickUp(15);
  coin->CoinPickSound = coin->gameObject()->AddComponent<AudioSource>();
  coin->AutoCollect();
  EXPECT_EQ(s.bank->Guadagno, 15);
  EXPECT_EQ(engine->Get<AudioSystem>().CountPlays("Coin", true), 0);
}

}  // namespace
}  // namespace ws
