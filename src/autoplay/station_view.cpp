/*
 * Keeps two kinds of knowledge in step with the engine's object list. Refresh walks the whole list
 * and rebuilds the handles to panels, shops and buttons. Update looks only at objects with an id
 * above lastSeenId_ and hands them to TakeIn, which files them as customer, coin or train. Refresh
 * leaves those three alone, and the constructor runs it once, so the screens are known before the
 * first Update.
 */
#include "autoplay/station_view.h"

#include <algorithm>

#include "core/coin_town.h"
#include "core/salvadanaio.h"
#include "customers/customer.h"
#include "customers/pat_customer.h"
#include "platform/bt/behavior_tree.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "shops/item_purchase_info.h"
#include "shops/pompets_item_ui.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "station/train_go_to_stop_position.h"
#include "station/train_upgrade.h"

namespace ws {
namespace {

// The station's panels the bot answers, by object name, with the path of the control it taps.
struct PanelKind {
  std::string_view name;
  std::string_view control;
};
constexpr std::string_view kTicketsPopup = "NoEnoughTicketsPopup";
constexpr std::string_view kSettingsPanel = "SettingsPanel";
// The order matters: Refresh sorts the popups it finds by their index here, and popups() returns
// them in that order.
constexpr PanelKind kPopups[] = {{"NotEnoughCoins", "Panel/Close"}, {"NotEnoughGems", "Panel/Close"},
                                 {kTicketsPopup, "Panel/Close"},    {"IdlePursePopup", "Panel/Close"},
                                 {kSettingsPanel, "Panel/Close"}};
constexpr PanelKind kConfirmations[] = {{"ConfirmPurchase", "Panel/Confirm"}, {"HireConfirm", "Panel/Confirm"}};
constexpr PanelKind kHirePanel = {"HirePanel", "Panel/Close"};
constexpr std::string_view kMainCanvas = "MainCanvas";
constexpr std::string_view kSettingsButton = "SafeArea/Settings";  // under the main canvas

// Walks one name per turn. "Panel/Close" is cut at the slash: "Panel" is found first, then
// "Close", after which the path is empty and the loop ends. A name that isn't found makes the
// result null.
GameObject* Child(GameObject* g, std::string_view path) {
  Transform* t = g ? g->transform() : nullptr;
  while (t && !path.empty()) {
    const size_t slash = path.find('/');
    t = t->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t ? t->gameObject() : nullptr;
}

// A copy's name says nothing sure about what it is; the train is what drives in to the stop.
bool IsTrain(const GameObject& g) {
  // Three conditions must hold: the object has no parent, its behavior tree's root is a parent
  // task, and that task's first child is a TrainGoToStopPosition.
  if (g.transform()->parent()) return false;
  const BehaviorTree* tree = g.GetComponent<BehaviorTree>();
  const auto* run = tree ? dynamic_cast<const ParentTask*>(tree->root()) : nullptr;
  return run && run->childCount() > 0 && dynamic_cast<const TrainGoToStopPosition*>(run->child(0));
}

}  // namespace

StationView::StationView(Engine& engine) : engine_(engine) { Refresh(); }

void StationView::Refresh() {
  ++refreshes_;
  popups_.clear();
  settingsPanel_ = nullptr;
  ticketsPopup_ = nullptr;
  settingsButton_ = nullptr;
  confirmations_.clear();
  hirePanel_ = {};
  shops_.clear();
  hireCards_.clear();
  trainUpgrade_ = nullptr;
  trainUpgradePanel_ = {};
  trainUpgradeBuy_ = nullptr;
  // Collected apart from popups_ because the walk meets them in object order, not in the order of
  // kPopups.
  std::vector<std::pair<size_t, Panel>> popups;  // by their place in kPopups
  for (const auto& owned : engine_.objects()) {
    GameObject* g = owned.get();
    // An object marked for destruction can still be in the list; a handle to it would soon be
    // dead.
    if (g->destroyRequested()) continue;
    for (size_t k = 0; k < std::size(kPopups); ++k)
      if (g->name == kPopups[k].name) {
        popups.push_back({k, {g, Child(g, kPopups[k].control)}});
        if (kPopups[k].name == kSettingsPanel) settingsPanel_ = g;
        if (kPopups[k].name == kTicketsPopup) ticketsPopup_ = g;
      }
    if (!g->transform()->parent() && g->name == kMainCanvas) settingsButton_ = Child(g, kSettingsButton);
    for (const PanelKind& kind : kConfirmations)
      if (g->name == kind.name) confirmations_.push_back({g, Child(g, kind.control)});
    if (g->name == kHirePanel.name) hirePanel_ = {g, Child(g, kHirePanel.control)};
    if (ShopState* s = g->GetComponent<ShopState>()) {
      // Child accepts null, so a shop without a menu or decoration canvas is still listed, with
      // empty handles for the missing parts.
      Shop shop{s, s->ShopUI, Child(s->ShopUI.get(), "Panel/Close"), Child(s->DecorationCavas.get(), "Decorate"), {}};
      std::vector<ItemPurchaseInfo*> cards;
      if (GameObject* menu = s->ShopUI.get()) menu->GetComponentsInChildren(cards, true);
      shop.cards.assign(cards.begin(), cards.end());
      shops_.push_back(std::move(shop));
    }
    if (PompetsItemUI* card = g->GetComponent<PompetsItemUI>()) hireCards_.push_back({card, Child(g, "Hire")});
    // The first TrainUpgrade met is kept and later ones are ignored, so the control, its panel and
    // its buy button belong together.
    if (TrainUpgrade* upgrade = g->GetComponent<TrainUpgrade>(); upgrade && !trainUpgrade_) {
      trainUpgrade_ = upgrade;
      trainUpgradePanel_ = {upgrade->Panel, Child(upgrade->Panel.get(), "Panel/Close")};
      trainUpgradeBuy_ = Child(upgrade->Panel.get(), "Panel/Buy");
    }
  }
  // With SettingsPanel (index 4) met before NotEnoughCoins (index 0), the sort puts NotEnoughCoins
  // first. Being stable, it leaves popups of the same kind in object order.
  std::stable_sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [kind, panel] : popups) popups_.push_back(std::move(panel));
  // The call button and the summary buttons are reached through their managers, not the walk. A
  // missing manager sets them to null, which is why they aren't cleared at the top.
  const StationManager* station = StationManager::Instance;
  callTrain_ = station ? Child(station->TrainStationCanvas.get(), "CallTrain") : nullptr;
  const Salvadanaio* bank = Salvadanaio::Instance;
  GameObject* summary = bank ? bank->GuadagnoFinalUI.get() : nullptr;
  summaryDouble_ = Child(summary, "Panel/Double");
  summaryCollect_ = Child(summary, "Panel/Collect");
}

void StationView::Update() {
  const auto& objects = engine_.objects();
  // Searches back from the newest object. With ids 3, 5, 8, 9 and lastSeenId_ 5, first stops at
  // index 2, so only 8 and 9 are taken in. This relies on the list staying in rising id order.
  size_t first = objects.size();
  while (first > 0 && objects[first - 1]->GetInstanceID() > lastSeenId_) --first;
  for (size_t i = first; i < objects.size(); ++i) TakeIn(*objects[i]);
  // Moves on only when something new was found, so the mark never falls back when the newest
  // objects disappear.
  if (first < objects.size()) lastSeenId_ = objects.back()->GetInstanceID();
  // Drops entries whose object is gone. A customer that is merely hidden stays tracked, which
  // keeps its counted flags.
  std::erase_if(customers_, [](const Walker& w) { return !w.customer; });
  std::erase_if(coins_, [](const Pickup& p) { return !p.coin; });
}

void StationView::TakeIn(GameObject& g) {
  // Counts each object looked at, including those that turn out to be of no interest.
  ++objectsSeen_;
  if (g.destroyRequested()) return;
  // An object is filed once, by the components it has at this look, and the first match wins. The
  // train test comes last because it has to inspect the behavior tree.
  if (Customer* c = g.GetComponent<Customer>()) {
    customers_.push_back({c, dynamic_cast<PatCustomer*>(c), Child(&g, "WishCanvas/Wishbar"), Child(&g, "PatCanvas/PatButton"),
                          Child(&g, "AngryFace")});
  } else if (CoinTown* coin = g.GetComponent<CoinTown>()) {
    coins_.push_back({coin});
  } else if (IsTrain(g)) {
    // A newer train replaces the one held before.
    train_ = &g;
  }
}

// customers_ also holds hidden customers and, until the next Update, destroyed ones, so both are
// filtered out here.
int StationView::CustomersShown() const {
  int shown = 0;
  for (const Walker& w : customers_)
    if (const Customer* c = w.customer.get(); c && c->gameObject()->activeInHierarchy()) ++shown;
  return shown;
}

}  // namespace ws
