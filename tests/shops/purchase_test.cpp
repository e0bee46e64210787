// Buying decorations: the cards' sequence, the confirm panel, the purchase with and without
// enough coins, the tutorial's purchase, and the save that keeps what was bought.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/media/animator.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

// These tests buy decorations through the shop's menu and confirm panel, then check the objects,
// the balances and the autosave file. A purchase takes the coins and shows the decoration, whose
// appearance writes the save, and then raises the level and gives the gems; the save therefore
// holds the state from the middle of the purchase. `SavedFile` and `Saved` read that file
// directly, while `Restart` checks what a new session restores from it. The cards form a sequence
// in which a card depends on the decoration before it.
class PurchaseTest : public testing::ShopTest {
 protected:
  // Parsing is told not to throw, so a missing, empty or broken file gives a discarded value.
  // Callers must test `is_object()` before they index into it.
  nlohmann::json SavedFile() const {
    std::ifstream in(dataDir.path() / "autosave.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  /// The value of a saved property of a component kind, under whatever identity it was kept.
  nlohmann::json Saved(const std::string& identity, const std::string& kind, const std::string& property) const {
    nlohmann::json doc = SavedFile();
    if (!doc.is_object() || !doc["records"].contains(identity)) return nullptr;
    // Indexing a kind that is absent creates a null entry in this local copy, and looping over
    // null does nothing. An unknown kind or property therefore ends in the null returned below
    // instead of an error.
    for (auto& p : doc["records"][identity][kind])
      if (p[0] == property) return p[2];
    return nullptr;
  }
};

// The parameter is the number of coins the player holds before buying.
class PurchaseByCoinsTest : public PurchaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(PurchaseByCoinsTest, BuysWithExactlyThePriceAndNotWithACoinLess) {
  const int coins = GetParam();
  LoadStation();
  economy->CurrentCoins = coins;
  OpenMenu();
  const int scansBefore = obstacles.scans;
  Buy(0);
  const testing::CardObjects& a = cards[0];
  // The first card costs 100. With 100 coins the purchase leaves 0; with 99 nothing is taken and
  // the failure branch below applies.
  if (coins >= 100) {
    EXPECT_EQ(economy->CurrentCoins, coins - 100);
    EXPECT_TRUE(a.decoration->gameObject()->activeSelf());
    EXPECT_TRUE(a.bought->activeSelf());
    EXPECT_FALSE(a.button->interactable);
    EXPECT_FALSE(confirmButton->interactable);
    EXPECT_EQ(shop->ShopLevel, 2);
    EXPECT_EQ(shop->ShopEarnings, 30);
    EXPECT_EQ(economy->CurrentGems, 5);
    // Showing a decoration changes what stands in the way, so a purchase triggers exactly one new
    // obstacle scan, and a refused one triggers none.
    EXPECT_EQ(obstacles.scans, scansBefore + 1);
    EXPECT_EQ(Plays("SpawnA"), 1);
    EXPECT_TRUE(shopUI->activeSelf());
  } else {
    EXPECT_EQ(economy->CurrentCoins, 99);
    EXPECT_FALSE(a.decoration->gameObject()->activeSelf());
    EXPECT_FALSE(a.bought->activeSelf());
    EXPECT_EQ(shop->ShopLevel, 1);
    EXPECT_EQ(economy->CurrentGems, 0);
    EXPECT_EQ(obstacles.scans, scansBefore);
    // The menu and the panel close, the station camera is live, yet the lock stays on.
    EXPECT_FALSE(shopUI->activeSelf());
    EXPECT_FALSE(confirmCanvas->activeSelf());
    // The shop's close-up has dropped back to the lower priority, which makes the station camera
    // live again.
    EXPECT_EQ(cameraShop->priority, 9);
    EXPECT_FALSE(camera->CameraCanMove);
    EXPECT_TRUE(notEnough->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Coins, PurchaseByCoinsTest, ::testing::Values(100, 99),
                         [](const auto& p) { return "Coins" + std::to_string(p.param); });

TEST_F(PurchaseTest, BuyingACardUnlocksTheNextOneAtOnce) {
  LoadStation();
  // More than enough coins, so the sequence is the one thing that can keep a card locked.
  economy->CurrentCoins = 1000;
  OpenMenu();
  EXPECT_FALSE(cards[0].locked->activeSelf());
  EXPECT_TRUE(cards[1].locked->activeSelf());
  EXPECT_FALSE(cards[1].button->interactable);
  EXPECT_TRUE(cards[2].locked->activeSelf());

  Buy(0);
  EXPECT_FALSE(cards[1].locked->activeSelf());
  EXPECT_TRUE(cards[1].button->interactable);
  EXPECT_TRUE(cards[2].locked->activeSelf());
  EXPECT_FALSE(cards[2].button->interactable);
}

TEST_F(PurchaseTest, ChoosingACardFillsAndPointsTheConfirmPanel) {
  LoadStation([this] {
    cards[1].card->ItemRevenue = 15;
    cards[1].card->ItemCost = 250;
    cards[1].card->ItemSprite = Sprites::Emoji("🌳");
  });
  OpenMenu();
  // Disabled on purpose, so that finding it enabled at the end shows that opening the panel
  // enables it, as is needed after a purchase has disabled it.
  confirmButton->interactable = false;
  cards[1].card->SetItemInfo();
  confirmCanvas->SetActive(true);
  EXPECT_EQ(confirmTitle->text, "Decoration 1");
  EXPECT_EQ(confirmEarning->text, "+15");
  EXPECT_EQ(confirmCost->text, "250");
  EXPECT_EQ(confirmImage->sprite, Sprites::Emoji("🌳"));
  EXPECT_EQ(confirm->Decoration, cards[1].decoration);
  EXPECT_EQ(confirm->ItemPurchased, cards[1].card);
  EXPECT_EQ(confirm->ItemButton, cards[1].button);
  EXPECT_EQ(confirm->ShopDecorationBelongsTo, shop);
  EXPECT_EQ(confirm->ItemCost, 250);
  EXPECT_EQ(confirm->ItemIncrementEarning, 15);
  EXPECT_EQ(confirm->ShopCanvasThisItemBelongstTo, shopUI);
  EXPECT_TRUE(confirmButton->interactable) << "a shown confirm panel can be confirmed";
}

TEST_F(PurchaseTest, ACardAfterABoughtOneKeepsTheLookTheSceneGivesIt) {
  LoadStation();
  // The decoration is shown directly, without a purchase. That is enough for its card to count as
  // bought and for the next card to lose its lock.
  cards[0].decoration->gameObject()->SetActive(true);
  // The next card is unlocked, but its button is not forced on: a disabled button stays disabled
  // when the menu opens.
  cards[1].button->interactable = false;  // as a scene might give it
  OpenMenu();
  EXPECT_FALSE(cards[1].bought->activeSelf());
  EXPECT_FALSE(cards[1].locked->activeSelf());
  EXPECT_FALSE(cards[1].button->interactable);
  EXPECT_TRUE(cards[0].bought->activeSelf());
  EXPECT_FALSE(cards[0].button->interactable);
}

TEST_F(PurchaseTest, TheSaveInsideTheAppearanceRecordsTheDecorationBeforeTheLevelUp) {
  LoadStation();
  economy->CurrentCoins = 100;
  OpenMenu();
  // In the file the coins are already 0 and the decoration is shown, while the level is still 1
  // and the gems 0, because the save happens between those steps.
  Buy(0);
  const nlohmann::json doc = SavedFile();
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["shown"]["Main 1/PizzaShop/Decorations/DecorationA"], true);
  EXPECT_EQ(Saved("Main 1/EconomyManager", "EconomyManager", "CurrentCoins"), 0);
  EXPECT_EQ(Saved("Main 1/PizzaShop", "ShopState", "ShopLevel"), 1) << "the level-up comes after the save";
  EXPECT_EQ(Saved("Main 1/EconomyManager", "EconomyManager", "CurrentGems"), 0) << "so does the gift";

  // A restart without a clean quit keeps the decoration and the coins spent.
  Restart();
  EXPECT_TRUE(cards[0].decoration->gameObject()->activeSelf());
  EXPECT_EQ(economy->CurrentCoins, 0);
  // The level-up came after the last save, so it is lost in this restart while the decoration
  // stays.
  EXPECT_EQ(shop->ShopLevel, 1);
}

TEST_F(PurchaseTest, AfterARestartBoughtCardsShowTheirOverlayAndOnlyTheNextCanBeBought) {
  LoadStation();
  economy->CurrentCoins = 1000;
  OpenMenu();
  Buy(0);
  Restart();
  OpenMenu();
  EXPECT_TRUE(cards[0].bought->activeSelf());
  EXPECT_FALSE(cards[0].button->interactable);
  EXPECT_FALSE(cards[1].bought->activeSelf());
  EXPECT_FALSE(cards[1].locked->activeSelf());
  EXPECT_TRUE(cards[1].button->interactable);
  EXPECT_TRUE(cards[2].locked->activeSelf());
  EXPECT_FALSE(cards[2].button->interactable);
}

TEST_F(PurchaseTest, AMenuShownAsTheStationLoadsReadsTheRestoredDecorations) {
  LoadStation();
  economy->CurrentCoins = 1000;
  OpenMenu();
  Buy(0);
  // The third card depends on the second decoration, so both earlier cards must be bought before
  // the restart.
  Buy(1);
  options.menuShownAtLoad = true;  // the same station, but its menu is shown from the start
  Restart();
  EXPECT_TRUE(cards[1].bought->activeSelf());
  EXPECT_FALSE(cards[2].locked->activeSelf()) << "card C read B before the restore had shown it";
  EXPECT_TRUE(cards[2].button->interactable);
}

TEST_F(PurchaseTest, TheTutorialsPurchaseSkipsTheCoinTest) {
  LoadStation();
  economy->CurrentCoins = 40;
  OpenMenu();
  cards[0].card->SetItemInfo();
  // Charges the price without comparing it to the balance, so 40 - 100 leaves -60. The rest of the
  // purchase runs as usual.
  confirm->OnSubtractTutorialCoinsSuccess();
  EXPECT_EQ(economy->CurrentCoins, -60);
  EXPECT_TRUE(cards[0].decoration->gameObject()->activeSelf());
  EXPECT_TRUE(cards[0].bought->activeSelf());
  EXPECT_FALSE(cards[1].locked->activeSelf());
  EXPECT_FALSE(confirmButton->interactable);
  EXPECT_EQ(shop->ShopLevel, 2);
  EXPECT_EQ(economy->CurrentGems, 5);
}

TEST_F(PurchaseTest, ConfirmingWithoutAChosenCardBuysNothing) {
  LoadStation();
  economy->CurrentCoins = 1000;
  // No card has called `SetItemInfo`, so the panel has no item to buy and must leave the coins and
  // the level alone.
  confirm->Purchase();
  EXPECT_EQ(economy->CurrentCoins, 1000);
  EXPECT_EQ(shop->ShopLevel, 1);
}

// The appearance: the sound needs PlaySound, the sound-effects switch and a source; the effect
// needs both the animator and the particles.
TEST_F(PurchaseTest, TheAppearancePlaysWhatItHasAndSaves) {
  // The first four fields say what the decoration is given; `sounds` and `effect` are the expected
  // plays and whether the animation and particles run.
  struct Case {
    bool playSound, sfxOn, animator, particle;
    int sounds;
    bool effect;
  };
  const Case cases[] = {
      {true, true, true, true, 1, true},
      {false, true, true, false, 0, false},
      {true, false, false, true, 0, false},
  };
  LoadStation();
  for (const Case& c : cases) {
    GameObject* g = engine->CreateObject("Bench");
    // The object stays inactive while it is wired, so nothing reacts to a half-configured
    // decoration.
    g->SetActive(false);
    Decoration* d = AddDecoration(*g);
    auto* sound = g->AddComponent<AudioSource>();
    sound->clip = "Bench";
    d->SpawnAudio = sound;
    d->PlaySound = c.playSound;
    game->SFXOn = c.sfxOn;
    Animator* animator = c.animator ? g->AddComponent<Animator>() : nullptr;
    ParticleSystem* particle = c.particle ? g->AddComponent<ParticleSystem>() : nullptr;
    // Particles that start by themselves would look like the effect, so `isPlaying` is left to
    // depend on `PlayOnSpawn` alone.
    if (particle) particle->main.playOnAwake = false;
    d->DecorationAnimator = animator;
    d->SpawnParticle = particle;
    // Clears the plays of earlier rounds, since every round uses the same clip name.
    engine->Get<AudioSystem>().ClearPlays();
    g->SetActive(true);
    d->PlayOnSpawn();
    EXPECT_EQ(Plays("Bench"), c.sounds);
    if (animator) {
      EXPECT_EQ(animator->IsTriggerSet("Purchased"), c.effect);
    }
    if (particle) {
      EXPECT_EQ(particle->isPlaying(), c.effect);
    }
    // Each round saves under the same identity, and `playSound` goes true, false, true. A round
    // that failed to save would leave the opposite value from the round before.
    EXPECT_EQ(Saved("Main 1/Bench", "Decoration", "PlaySound"), c.playSound);
    // The object must be gone before the next round creates another one with the same name, and
    // the frame lets the destruction finish.
    Destroy(g);
    StepFrames(1);
  }
}

}  // namespace
}  // namespace ws
