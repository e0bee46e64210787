#include "autoplay/autoplay_bot.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "camera_ui/camera_system.h"
#include "core/coin_town.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "customers/customer.h"
#include "customers/pat_customer.h"
#include "minigames/kit/minigame_strategy.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_session.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/pompets_item_ui.h"
#include "shops/shop_state.h"
#include "station/station_manager.h"
#include "station/train_upgrade.h"

namespace ws {
namespace {

// Seconds of game time the bot's hands rest between two gestures, as a quick player's would.
constexpr double kPause = 0.25;

bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }
GameObject* Child(GameObject* g, std::initializer_list<const char*> path) {
  Transform* t = g ? g->transform() : nullptr;
  for (const char* name : path) t = t ? t->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}
bool Interactable(GameObject* g) {
  Button* b = g ? g->GetComponent<Button>() : nullptr;
  return b && b->IsInteractable();
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, int trains, uint32_t seed)
    : engine_(engine), trains_(trains), random_(seed), ads_(engine, seed + 1), settings_(engine, seed + 2) {
  for (const MinigameRegistration& m : ShippedMinigames().all()) report_.minigames[m.scene];
  loaded_ = {engine_.sceneLoaded, [this](Scene& scene, LoadSceneMode) { MinigameLoaded(scene); }};
  unloaded_ = {engine_.sceneUnloaded, [this](Scene& scene) { MinigameUnloaded(scene); }};
  // A minigame already on screen when the bot starts.
  for (int i = 0; i < engine_.sceneCount(); ++i)
    if (Scene* scene = engine_.GetSceneAt(i); scene->isLoaded()) MinigameLoaded(*scene);
}

AutoplayBot::~AutoplayBot() = default;

// The scene's objects are built and awake: the minigame's strategy finds what it needs now,
// once for the visit.
void AutoplayBot::MinigameLoaded(Scene& scene) {
  const MinigameRegistration* minigame = ShippedMinigames().Find(scene.name());
  if (!minigame || !minigame->strategy) return;
  auto sessions = FindInScene<MinigameSession>(engine_, scene);
  if (sessions.empty()) return;
  strategy_ = minigame->strategy();
  session_ = sessions.front();
  minigameScene_ = &scene;
  minigameName_ = minigame->scene;
  minigameCounted_ = false;
  ++report_.minigames[minigameName_].played;
  strategy_->Begin(engine_, scene, *sessions.front());
}

void AutoplayBot::MinigameUnloaded(Scene& scene) {
  if (&scene != minigameScene_) return;
  // The leave control ends a visit and unloads its scene within one frame, before any look
  // at the session: a visit gone uncounted was left, a loss.
  if (!minigameCounted_) Count(false);
  strategy_.reset();
  session_ = nullptr;
  minigameScene_ = nullptr;
}

void AutoplayBot::Count(bool won) {
  minigameCounted_ = true;
  AutoplayReport::Minigame& counts = report_.minigames[minigameName_];
  if (won) {
    ++report_.minigames_won;
    ++counts.won;
  } else {
    ++report_.minigames_lost;
    ++counts.lost;
  }
  if (strategy_) strategy_->Tally(counts.paid);
}

bool AutoplayBot::Done() const {
  const Salvadanaio* bank = Salvadanaio::Instance;
  return report_.trains_completed >= trains_ && !(bank && Shown(bank->GuadagnoFinalUI.get())) && trainGoneAt_ >= 0 &&
         engine_.time().time - trainGoneAt_ > 1.0;
}

void AutoplayBot::AfterFrame() {
  Observe();
  ads_.Observe(report_);
  Check();
  if (Input::current().pendingEvents() > 0 || engine_.time().time < nextActionTime_) return;
  if (Act()) nextActionTime_ = engine_.time().time + kPause;
}

// ---------------------------------------------------------------- gestures

bool AutoplayBot::TapUi(GameObject* element) {
  RectTransform* rt = GetRectTransform(element);
  if (!rt || !Shown(element)) return false;
  const Vector2 at = rt->worldRect().center();
  Input::current().Tap(at);
  return true;
}

bool AutoplayBot::TapWorld(Vector3 world) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Vector3 s = cam->WorldToScreenPoint(world);
  if (s.x < 0 || s.y < 0 || s.x > static_cast<float>(cam->pixelWidth()) || s.y > static_cast<float>(cam->pixelHeight()))
    return false;
  Input::current().Tap({s.x, s.y});
  return true;
}

bool AutoplayBot::TapWorldUi(GameObject* element) {
  RectTransform* rt = GetRectTransform(element);
  if (!rt || !Shown(element)) return false;
  const Vector2 c = rt->worldRect().center();
  return TapWorld({c.x, c.y, 0});
}

// The station's panels by name, found in one walk per loaded station rather than every frame.
GameObject* AutoplayBot::ShownNamed(std::string_view name) {
  const Scene* station = engine_.GetActiveScene();
  const uint64_t handle = station ? station->handle() : 0;
  if (handle != panelsScene_) {
    panelsScene_ = handle;
    panels_.clear();
    static constexpr std::string_view kPanels[] = {"NotEnoughCoins", "NotEnoughGems", "NoEnoughTicketsPopup", "IdlePursePopup",
                                                  "SettingsPanel", "ConfirmPurchase", "HirePanel", "HireConfirm"};
    for (auto& o : engine_.objects())
      for (std::string_view panel : kPanels)
        if (o->name == panel) panels_.emplace_back(panel, o.get());
  }
  GameObject* shown = nullptr;
  for (auto& [panel, object] : panels_)
    if (panel == name && Shown(object.get())) shown = object.get();
  return shown;
}

// ---------------------------------------------------------------- decisions

bool AutoplayBot::Act() {
  // A running advertisement covers everything, popups and minigames too.
  if (ads_.Act()) return true;
  // A minigame covers the station and its popups.
  if (strategy_) {
    MinigameSession* session = session_.get();
    if (!session || session->ended()) return false;  // the result screen closes the scene
    BotHands hands(engine_, random_, mistakeRate);
    return strategy_->Act(hands);
  }
  // Popups first: they cover everything else.
  // Between trains, now and then, a visit to the settings.
  const bool idle = !trainIn_ && CameraSystem::Instance && CameraSystem::Instance->CameraCanMove &&
                    !ShownNamed("HirePanel") && customers_.empty();
  if (settings_.Act(idle, report_.trains_completed, ShownNamed("SettingsPanel"), report_)) return true;
  for (const char* popup : {"NotEnoughCoins", "NotEnoughGems", "NoEnoughTicketsPopup", "IdlePursePopup", "SettingsPanel"})
    if (GameObject* p = ShownNamed(popup)) {
      if (std::string_view(popup) == "NoEnoughTicketsPopup" && ads_.OfferTicket(*p)) return true;
      return TapUi(Child(p, {"Panel", "Close"}));
    }
  Salvadanaio* bank = Salvadanaio::Instance;
  const bool summary = bank && Shown(bank->GuadagnoFinalUI.get());
  if (summary && !summaryOpen_) ++summariesSeen_;
  summaryOpen_ = summary;
  if (summary) {
    GameObject* twice = Child(bank->GuadagnoFinalUI.get(), {"Panel", "Double"});
    Button* b = twice ? twice->GetComponent<Button>() : nullptr;
    if (summariesSeen_ % 3 == 0 && b && b->IsInteractable()) return TapUi(twice);
    return TapUi(Child(bank->GuadagnoFinalUI.get(), {"Panel", "Collect"}));
  }
  if (ServeCustomers()) return true;
  return ManageShops();
}

bool AutoplayBot::ServeCustomers() {
  GameManager* game = GameManager::Instance;
  if (!game) return false;
  for (PatCustomer* p : engine_.FindObjectsOfType<PatCustomer>())
    if (p->StartPatCounter) {
      if (GameObject* button = Child(p->gameObject(), {"PatCanvas", "PatButton"}); Shown(button))
        return TapWorldUi(button);
    }
  if (!game->CurrentShop) {
    for (Customer* c : customers_) {
      GameObject* bubble = Child(c->gameObject(), {"WishCanvas", "Wishbar"});
      if (c->Shop && !c->CustomerChosen && Shown(bubble) && TapWorldUi(bubble)) return true;
    }
  }
  for (CoinTown* coin : engine_.FindObjectsOfType<CoinTown>())
    if (coinTaps_[coin->GetInstanceID()] < 3 && TapWorld(coin->transform()->position())) {
      ++coinTaps_[coin->GetInstanceID()];  // a pick-up that stays after a tap is not tapped for ever
      return true;
    }
  return false;
}

bool AutoplayBot::ManageShops() {
  GameManager* game = GameManager::Instance;
  EconomyManager* economy = EconomyManager::Instance;
  CameraSystem* camera = CameraSystem::Instance;
  StationManager* station = StationManager::Instance;
  if (!game || !economy || !camera || !station) return false;
  if (engine_.Find("Train(Clone)") || !customers_.empty()) return false;

  // An open confirm panel or menu: finish what was started.
  for (const char* name : {"ConfirmPurchase", "HireConfirm"})
    if (GameObject* confirm = ShownNamed(name)) return TapUi(Child(confirm, {"Panel", "Confirm"}));
  for (ShopState* shop : engine_.FindObjectsOfType<ShopState>()) {
    GameObject* menu = shop->ShopUI.get();
    if (!Shown(menu)) continue;
    std::vector<ItemPurchaseInfo*> cards;
    menu->GetComponentsInChildren(cards);
    for (ItemPurchaseInfo* card : cards)
      if (Interactable(card->ItemButton.get() ? card->ItemButton->gameObject() : nullptr) &&
          economy->CurrentCoins >= card->ItemCost)
        return TapUi(card->ItemButton->gameObject());
    return TapUi(Child(menu, {"Panel", "Close"}));
  }
  GameObject* hirePanel = ShownNamed("HirePanel");
  std::vector<PompetsItemUI*> hireCards = engine_.FindObjectsOfType<PompetsItemUI>(true);
  PompetsItemUI* affordable = nullptr;
  for (PompetsItemUI* card : hireCards)
    if (card->ShopToPurchase && !card->ShopToPurchase->gameObject()->activeSelf() &&
        (!card->PreviousPompets2D || card->PreviousPompets2D->activeSelf()) &&
        economy->CurrentGems >= card->ShopGemsCost) {
      affordable = card;
      break;
    }
  if (hirePanel) return affordable ? TapUi(Child(affordable->gameObject(), {"Hire"})) : TapUi(Child(hirePanel, {"Panel", "Close"}));
  // A better train first: more customers pay for the decorations.
  TrainUpgrade* upgrade = FindObjectOfType<TrainUpgrade>();
  const bool betterTrain = upgrade && upgrade->Offered() && economy->CurrentCoins >= upgrade->NextPrice();
  if (GameObject* panel = upgrade ? upgrade->Panel.get() : nullptr; Shown(panel))
    return betterTrain ? TapUi(Child(panel, {"Panel", "Buy"})) : TapUi(Child(panel, {"Panel", "Close"}));
  if (!camera->CameraCanMove) return false;
  if (betterTrain && Shown(upgrade->Control.get())) return TapUi(upgrade->Control.get());
  if (affordable && station->EmployeeButton && Interactable(station->EmployeeButton->gameObject()))
    return TapUi(station->EmployeeButton->gameObject());
  for (ShopState* shop : engine_.FindObjectsOfType<ShopState>()) {
    GameObject* menu = shop->ShopUI.get();
    if (!menu) continue;
    std::vector<ItemPurchaseInfo*> cards;
    menu->GetComponentsInChildren(cards, true);
    for (ItemPurchaseInfo* card : cards) {
      const bool bought = card->DecorationToBuy && card->DecorationToBuy->gameObject()->activeSelf();
      const bool open = !card->PreviousDecoration || card->PreviousDecoration->activeSelf();
      if (!bought && open && economy->CurrentCoins >= card->ItemCost)
        if (TapWorldUi(Child(shop->DecorationCavas.get(), {"Decorate"}))) return true;
      if (!bought) break;
    }
  }
  TicketManager* tickets = TicketManager::Instance;
  // Without a ticket the call opens the out-of-tickets popup, and its advertisement gives one.
  if (report_.trains_completed + (trainIn_ ? 1 : 0) < trains_ && tickets)
    return TapUi(Child(station->TrainStationCanvas.get(), {"CallTrain"}));
  return false;
}

// ---------------------------------------------------------------- bookkeeping

void AutoplayBot::Observe() {
  const bool trainNow = engine_.Find("Train(Clone)") != nullptr;
  if (trainIn_ && !trainNow) {
    ++report_.trains_completed;
    trainGoneAt_ = engine_.time().time;
  }
  trainIn_ = trainNow;
  if (MinigameSession* session = session_.get(); session && session->ended() && !minigameCounted_) Count(session->won());
  customers_ = engine_.FindObjectsOfType<Customer>();
  for (Customer* c : customers_) {
    const uint64_t id = c->GetInstanceID();
    if (c->CustomerCanGO && !chosenSeen_.count(id)) {
      chosenSeen_.insert(id);
      ++report_.customers_served;
    }
    if (auto* pat = dynamic_cast<PatCustomer*>(c); pat && pat->hasWon() && !patWonSeen_.count(id)) {
      patWonSeen_.insert(id);
      ++report_.customers_served;
    }
    if (Shown(Child(c->gameObject(), {"AngryFace"})) && !angrySeen_.count(id) && !c->CustomerCanGO) {
      angrySeen_.insert(id);
      ++report_.customers_angry;
    }
  }
}

void AutoplayBot::Violation(const std::string& what) {
  if (!violationKinds_.insert(what).second) return;  // each kind once, at its first frame
  report_.invariant_violations.push_back(fmt::format("frame {}: {}", engine_.time().frameCount, what));
}

void AutoplayBot::Check() {
  if (Salvadanaio* bank = Salvadanaio::Instance; bank && bank->Guadagno < 0) Violation("Guadagno below zero");
  if (StationManager* st = StationManager::Instance; st && st->NumOfCustomersOnScene < 0)
    Violation("NumOfCustomersOnScene below zero");
  if (GameManager* game = GameManager::Instance; game && (game->NumberOfShopsOccupied < 0 || game->NumberOfShopsOccupied > 2))
    Violation("NumberOfShopsOccupied outside [0, 2]");
  if (EconomyManager* e = EconomyManager::Instance; e && (e->CurrentCoins < 0 || e->CurrentGems < 0))
    Violation("coins or gems below zero");
  if (TicketManager* t = TicketManager::Instance; t && t->CurrentTickets < 0) Violation("tickets below zero");
  int claimed = 0;
  for (ShopState* s : engine_.FindObjectsOfType<ShopState>())
    if (s->ShopCustomer) ++claimed;
  if (claimed > 1) Violation("more than one shop claimed");
  std::set<int32_t> kinds;
  for (Customer* c : customers_)
    if (!kinds.insert(c->ID).second) Violation(fmt::format("customer kind {} twice on the station", c->ID));
  if (!trainIn_ && trainGoneAt_ >= 0 && !customers_.empty()) Violation("customers left on the station after their train");
}

AutoplayReport& AutoplayBot::Finish() {
  if (EconomyManager* e = EconomyManager::Instance) {
    report_.coins = e->CurrentCoins;
    report_.gems = e->CurrentGems;
  }
  if (TicketManager* t = TicketManager::Instance) report_.tickets = t->CurrentTickets;
  if (GameManager* g = GameManager::Instance) report_.train_level = g->TrainLevel;
  report_.decorations_bought = 0;
  report_.shop_levels.clear();
  for (ShopState* s : engine_.FindObjectsOfType<ShopState>(true)) {
    report_.shop_levels[s->gameObject()->name] = s->ShopLevel;
    GameObject* decorations = Child(s->gameObject(), {"Decorations"});
    if (!decorations) continue;
    for (Transform* d : decorations->transform()->children())
      if (d->gameObject()->activeSelf()) ++report_.decorations_bought;
  }
  report_.sim_seconds = engine_.time().unscaledTime;
  report_.peak_rss_mb = PeakRssMb();
  return report_;
}

std::string AutoplayReport::ToJson() const {
  nlohmann::ordered_json j;
  j["trains_completed"] = trains_completed;
  j["customers_served"] = customers_served;
  j["customers_angry"] = customers_angry;
  j["minigames_won"] = minigames_won;
  j["minigames_lost"] = minigames_lost;
  nlohmann::ordered_json byScene = nlohmann::ordered_json::object();
  for (const auto& [scene, m] : minigames) {
    byScene[scene] = {{"played", m.played}, {"won", m.won}, {"lost", m.lost}};
    if (!m.paid.empty()) byScene[scene]["paid"] = m.paid;
  }
  j["minigames"] = byScene;
  j["coins"] = coins;
  j["gems"] = gems;
  j["tickets"] = tickets;
  j["train_level"] = train_level;
  j["shop_levels"] = shop_levels;
  j["decorations_bought"] = decorations_bought;
  j["interstitials_shown"] = interstitials_shown;
  j["rewarded_completed"] = rewarded_completed;
  j["rewarded_skipped"] = rewarded_skipped;
  j["sim_seconds"] = sim_seconds;
  j["wall_seconds"] = wall_seconds;
  j["invariant_violations"] = invariant_violations;
  j["peak_rss_mb"] = peak_rss_mb;
  return j.dump(2);
}

std::string AutoplayReport::Summary() const {
  std::string levels;
  for (auto& [name, level] : shop_levels) levels += fmt::format(" {}={}", name, level);
  std::string played;
  for (auto& [scene, m] : minigames) {
    played += fmt::format("; {} {}/{}/{}", scene, m.played, m.won, m.lost);
    for (auto& [what, amount] : m.paid) played += fmt::format(" +{} {}", amount, what);
  }
  return fmt::format(
      "autoplay: {} trains, {} customers served, {} angry, minigames {} won / {} lost\n"
      "minigames played/won/lost{}\n"
      "purse: {} coins, {} gems, {} tickets; train level {}; shop levels:{}; {} decorations\n"
      "advertisements: {} interstitials, {} rewarded watched, {} skipped\n"
      "time: {:.1f} s simulated in {:.2f} s ({:.0f}x); peak memory {:.1f} MB; invariants: {}\n",
      trains_completed, customers_served, customers_angry, minigames_won, minigames_lost, played, coins, gems, tickets,
      train_level, levels, decorations_bought, interstitials_shown, rewarded_completed, rewarded_skipped, sim_seconds,
      wall_seconds,
      wall_seconds > 0 ? sim_seconds / wall_seconds : 0.0, peak_rss_mb,
      invariant_violations.empty() ? std::string("all held") : fmt::format("{} broken", invariant_violations.size()));
}

double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream in(line.substr(6));
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
  return 0;
}

}  // namespace ws
