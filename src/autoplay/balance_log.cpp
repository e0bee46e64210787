/*
 * Builds the record of a run by polling the station after each frame and comparing what it finds
 * with what it remembered. Discover makes the list of shops, decorations and the train upgrade to
 * watch whenever the active scene changes; AfterFrame then turns differences in the purse, in
 * active objects and in the train level into samples and events. Train calls and first loads of
 * minigame scenes arrive through two event subscriptions instead. Whatever AfterFrame credits goes
 * to the last entry of trains_, so income and purchases belong to the train called most recently.
 */
#include "autoplay/balance_log.h"

#include <algorithm>

#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "minigames/kit/shipped_minigames.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/pompets_item_ui.h"
#include "shops/shop_state.h"
#include "station/train_upgrade.h"
#include "tutorial/tutorial_manager.h"

namespace ws {
namespace {

// Without a tutorial manager the tutorial counts as not running.
bool TutorialRunning() {
  const TutorialManager* tutorial = TutorialManager::Instance;
  return tutorial && !tutorial->TutorialDone;
}

}  // namespace

BalanceLog::BalanceLog(Engine& engine) : engine_(engine), start_(engine.time().unscaledTime) {
  // Both handlers capture this, so the log has to stay at one address while it is subscribed. The
  // event for disabling the shops' buttons is what marks a train call here.
  called_ = {GameManager::OnDisableShopsButtons, [this] { TrainCalled(); }};
  loaded_ = {engine_.sceneLoaded, [this](Scene& scene, LoadSceneMode) {
               // Only the first load of a shipped minigame is kept; later loads and other scenes
               // leave the map alone.
               if (ShippedMinigames().Find(scene.name()) && !firstPlayed_.count(scene.name()))
                 firstPlayed_[scene.name()] = Now();
             }};
}

BalanceLog::~BalanceLog() = default;

double BalanceLog::Now() const { return engine_.time().unscaledTime - start_; }

// What the station sells, found once per loaded station: what is owned then counts as the
// save's, not as a purchase of this run.
void BalanceLog::Discover() {
  // Having no active scene counts as handle 0, which is also the starting value of station_, so
  // nothing is searched until a scene is there.
  const Scene* station = engine_.GetActiveScene();
  const uint64_t handle = station ? station->handle() : 0;
  if (handle == station_) return;
  station_ = handle;
  // Offers and ownedAtStart_ are gathered only while no offer is known. A later rebuild refreshes
  // the watch list without listing the same goods twice.
  const bool first = offers_.empty();
  shops_.clear();
  // Prices sit on the purchase cards, not on the things sold, so they are first indexed by the
  // object each card sells. The raw pointers serve as keys during this call only.
  std::map<const GameObject*, int32_t> hirePrices, decorationPrices;
  for (PompetsItemUI* card : engine_.FindObjectsOfType<PompetsItemUI>(true))
    if (card->ShopToPurchase) hirePrices[card->ShopToPurchase->gameObject()] = card->ShopGemsCost;
  for (ItemPurchaseInfo* card : engine_.FindObjectsOfType<ItemPurchaseInfo>(true))
    if (card->DecorationToBuy) decorationPrices[card->DecorationToBuy->gameObject()] = card->ItemCost;
  for (ShopState* shop : engine_.FindObjectsOfType<ShopState>(true)) {
    Watched w;
    w.shop = shop;
    w.object = shop->gameObject();
    // Being active is the mark of ownership, for shops as for decorations. What is active already
    // is stored as owned, so AfterFrame notes no purchase for it.
    w.hired = shop->gameObject()->activeSelf();
    if (auto price = hirePrices.find(shop->gameObject()); price != hirePrices.end()) w.hireGems = price->second;
    if (first && w.hireGems > 0) offers_.push_back({BalanceEvent::Kind::Hire, shop->name(), shop->name(), w.hireGems});
    if (Transform* decorations = shop->transform()->Find("Decorations"))
      for (Transform* d : decorations->children()) {
        GameObject* object = d->gameObject();
        const auto price = decorationPrices.find(object);
        // A decoration that no card sells is neither watched nor offered.
        if (price == decorationPrices.end()) continue;
        w.decorations.push_back({object, price->second, object->activeSelf()});
        if (first) offers_.push_back({BalanceEvent::Kind::Decoration, shop->name(), object->name, price->second});
      }
    // The count is remembered so that AfterFrame can tell newly added scene names: it takes those
    // past this position as new.
    w.scenes = shop->SceneNames.size();
    for (const std::string& scene : shop->SceneNames) sceneShop_.emplace(scene, shop->name());
    // Passing 0 again on a rebuild is harmless to known scenes, since OpenScenes keeps the time
    // already recorded.
    if (w.hired) OpenScenes(w, 0);
    // An active shop with a gem price and two active decorations adds 3; an active shop without a
    // price adds just its 2 decorations.
    if (first) ownedAtStart_ += (w.hired && w.hireGems > 0) + static_cast<int>(std::count_if(
                                    w.decorations.begin(), w.decorations.end(), [](const Watched::Item& i) { return i.owned; }));
    shops_.push_back(std::move(w));
  }
  // The index into Prices is the level being bought, so the loop starts at 1. Prices of {0, 500,
  // 1200} give the offers "1" at 500 and "2" at 1200.
  const std::vector<TrainUpgrade*> upgrades = engine_.FindObjectsOfType<TrainUpgrade>(true);
  upgrade_ = upgrades.empty() ? nullptr : upgrades.front();
  if (first && upgrade_)
    for (size_t level = 1; level < upgrade_->Prices.size(); ++level)
      if (upgrade_->Prices[level] > 0)
        offers_.push_back({BalanceEvent::Kind::TrainUpgrade, {}, std::to_string(level), upgrade_->Prices[level]});
  // Set once, while still negative: a rebuild must not overwrite it, or a level rise that
  // AfterFrame has yet to compare would be lost.
  if (const GameManager* game = GameManager::Instance; game && level_ < 0) level_ = game->TrainLevel;
}

// emplace keeps the first entry, so a scene shared by two shops stays with the first shop recorded
// and keeps its first opening time.
void BalanceLog::OpenScenes(Watched& w, double at) {
  for (const std::string& scene : w.shop->SceneNames) {
    sceneShop_.emplace(scene, w.shop->name());
    unlockedAt_.emplace(scene, at);
  }
}

// Fills in time, train count and tutorial flag itself; callers give the rest. After three calls an
// event gets trainsCalled 3 and raises purchasesAfter of train 3; before the first call no train
// is credited.
void BalanceLog::Note(BalanceEvent event) {
  event.time = Now();
  event.trainsCalled = static_cast<int>(trains_.size());
  event.tutorial = TutorialRunning();
  if (!trains_.empty()) ++trains_.back().purchasesAfter;
  events_.push_back(std::move(event));
}

// Numbers run from 1 without gaps, so train n is at index n - 1; RecentIncome in the report
// depends on that.
void BalanceLog::TrainCalled() {
  BalanceTrain train;
  train.number = static_cast<int>(trains_.size()) + 1;
  train.calledAt = Now();
  if (const GameManager* game = GameManager::Instance) train.level = game->TrainLevel;
  train.tutorial = TutorialRunning();
  trains_.push_back(train);
}

void BalanceLog::AfterFrame() {
  Discover();
  const double now = Now();
  // Kept because coins_ is overwritten below, while the train upgrade check at the end still needs
  // the earlier amount.
  const int32_t coinsBefore = coins_;
  if (const EconomyManager* economy = EconomyManager::Instance) {
    const int32_t coins = economy->CurrentCoins, gems = economy->CurrentGems;
    if (!purseSeen_ || coins != coins_ || gems != gems_) {
      // The first reading is the starting purse and is credited to no train. Later ones add the
      // net rise of the frame: 500 to 620 coins adds 120, 500 to 450 adds nothing.
      if (purseSeen_ && !trains_.empty()) {
        trains_.back().coins += std::max(0, coins - coins_);
        trains_.back().gems += std::max(0, gems - gems_);
      }
      purse_.push_back({now, coins, gems});
      coins_ = coins;
      gems_ = gems;
      purseSeen_ = true;
    }
  }
  for (Watched& w : shops_) {
    ShopState* shop = w.shop.get();
    GameObject* object = w.object.get();
    if (!shop || !object) continue;
    // hired is never cleared in this loop, so a shop that is switched off and on again is not
    // noted twice. A shop without a gem price opens its scenes but makes no event.
    if (!w.hired && object->activeSelf()) {
      w.hired = true;
      if (w.hireGems > 0) Note({.kind = BalanceEvent::Kind::Hire, .shop = shop->name(), .item = shop->name(), .price = w.hireGems});
      OpenScenes(w, now);
    }
    for (Watched::Item& item : w.decorations) {
      GameObject* d = item.object.get();
      if (item.owned || !d || !d->activeSelf()) continue;
      item.owned = true;
      Note({.kind = BalanceEvent::Kind::Decoration, .shop = shop->name(), .item = d->name, .price = item.price});
    }
    if (shop->SceneNames.size() > w.scenes) {
      // With two scenes known and three now listed, added holds just the third.
      std::vector<std::string> added(shop->SceneNames.begin() + static_cast<std::ptrdiff_t>(w.scenes), shop->SceneNames.end());
      w.scenes = shop->SceneNames.size();
      // The purchase of this frame unlocked them; a shop not hired yet opens them with its hire.
      for (const std::string& scene : added) {
        sceneShop_.emplace(scene, shop->name());
        if (w.hired) unlockedAt_.emplace(scene, now);
      }
      // Runs after the hire and decoration checks, so this frame's events are already at the end
      // of the list. They carry exactly this time, as the clock does not move between the calls;
      // the walk stops at the first older event and gives the scenes to the shop's newest one.
      for (auto it = events_.rbegin(); it != events_.rend() && it->time == now; ++it)
        if (it->shop == shop->name()) {
          it->unlocked.insert(it->unlocked.end(), added.begin(), added.end());
          break;
        }
    }
  }
  if (const GameManager* game = GameManager::Instance; game && level_ >= 0 && game->TrainLevel != level_) {
    const int32_t from = level_;
    // Updated whether or not an event follows, so each change is examined once. A rise from 1 to 2
    // while coins drop from 1500 to 300 is noted as item "2" at Prices[2].
    level_ = game->TrainLevel;
    const TrainUpgrade* upgrade = upgrade_.get();
    // The better train is paid for in the frame it raises the level; the tutorial raises it free.
    if (upgrade && level_ == from + 1 && coins_ < coinsBefore && static_cast<size_t>(level_) < upgrade->Prices.size())
      Note({.kind = BalanceEvent::Kind::TrainUpgrade, .item = std::to_string(level_), .price = upgrade->Prices[static_cast<size_t>(level_)]});
  }
}

}  // namespace ws
