/*
 * Runs one look at the station after each frame: take in what changed, check the invariants, then
 * feed at most one gesture. The bot keeps little of a plan. Each look starts again from what is on
 * the screen, so a purchase or a train call spreads over several looks, with flags such as
 * askedForTicket_ carrying the few facts the screen can't show. Scene events bring a minigame's
 * strategy in and out, and Act hands over to it while it exists. Counts grow in the report as
 * things happen, and Finish adds the amounts read from the managers.
 */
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
constexpr float kFrame = 1.0f / 60.0f;

// Null counts as not shown, so callers can pass a reference that may have gone without testing it
// first.
bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }
bool Interactable(GameObject* g) {
  Button* b = g ? g->GetComponent<Button>() : nullptr;
  return b && b->IsInteractable();
}

}  // namespace

// The advertisement player gets a seed of its own, so its draws don't shift the sequence the bot
// uses for its minigame hands.
AutoplayBot::AutoplayBot(Engine& engine, int trains, uint32_t seed)
    : engine_(engine), trains_(trains), random_(seed), view_(engine), ads_(engine, seed + 1), settings_(engine, seed + 2) {
  // The index operator creates a zeroed entry, so a minigame that is never visited still appears
  // in the report.
  for (const MinigameRegistration& m : ShippedMinigames().all()) report_.minigames[m.scene];
  loaded_ = {engine_.sceneLoaded, [this](Scene& scene, LoadSceneMode) { SceneLoaded(scene); }};
  unloaded_ = {engine_.sceneUnloaded, [this](Scene& scene) { SceneUnloaded(scene); }};
  // A minigame already on screen when the bot starts.
  for (int i = 0; i < engine_.sceneCount(); ++i)
    if (Scene* scene = engine_.GetSceneAt(i); scene->isLoaded() && ShippedMinigames().Find(scene->name())) SceneLoaded(*scene);
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full
// MinigameStrategy type, which the header only declares.
AutoplayBot::~AutoplayBot() = default;

// The scene's objects are built and awake: a minigame's strategy finds what it needs now, once
// for the visit; any other scene changes the screens the bot knows.
void AutoplayBot::SceneLoaded(Scene& scene) {
  const MinigameRegistration* minigame = ShippedMinigames().Find(scene.name());
  if (!minigame) {
    view_.Refresh();
    waitingForTicket_ = false;
    return;
  }
  // Without a strategy or a session the visit ends here, before the played count rises.
  if (!minigame->strategy) return;
  auto sessions = FindInScene<MinigameSession>(engine_, scene);
  if (sessions.empty()) return;
  strategy_ = minigame->strategy();
  session_ = sessions.front();
  minigameScene_ = &scene;
  minigameName_ = minigame->scene;
  // Opens the new visit for counting; a value left true by the previous visit would keep this
  // one's result out of the report.
  minigameCounted_ = false;
  ++report_.minigames[minigameName_].played;
  strategy_->Begin(engine_, scene, *sessions.front());
}

void AutoplayBot::SceneUnloaded(Scene& scene) {
  if (&scene != minigameScene_) {
    // Unloading a station screen takes its objects away, so the view looks again; an unloaded
    // minigame leaves the view as it is.
    if (!ShippedMinigames().Find(scene.name())) view_.Refresh();
    return;
  }
  // The leave control ends a visit and unloads its scene within one frame, before any look
  // at the session: a visit gone uncounted was left, a loss.
  if (!minigameCounted_) Count(false);
  // The strategy goes only after Count, which asks it for the tally of what the visit paid.
  strategy_.reset();
  session_ = nullptr;
  minigameScene_ = nullptr;
}

// Both callers test minigameCounted_ first: Observe when the session has ended, SceneUnloaded for
// a visit that is still open. Setting it here is what keeps a visit from counting twice. The total
// and the scene's own number rise together, and the payment is tallied for a loss as well as a
// win.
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

// trainGoneAt_ is -1 until a train has left, so the run can't be done before that. The second
// after the departure lets a summary that opens a little late still hold the run: a train gone at
// 100.0 allows the end only after 101.0, and only with the summary closed.
bool AutoplayBot::Done() const {
  const Salvadanaio* bank = Salvadanaio::Instance;
  return report_.trains_completed >= trains_ && !(bank && Shown(bank->GuadagnoFinalUI.get())) && trainGoneAt_ >= 0 &&
         engine_.time().time - trainGoneAt_ > 1.0;
}

float AutoplayBot::FrameSeconds() const { return waitingForTicket_ ? engine_.time().maximumDeltaTime : kFrame; }

// The order matters. The view is updated first because the steps after it read its lists; Observe
// then sets trainIn_ and trainGoneAt_, which Check uses; and ads_.Observe makes the skip decision
// that Act needs.
void AutoplayBot::AfterFrame() {
  const double frame = engine_.time().unscaledDeltaTime;
  // The flag still holds what the last look decided, so the time of the frame just run goes to
  // what the bot was doing during it.
  if (waitingForTicket_) {
    report_.ticket_wait_seconds += frame;
    ticketWait_ += frame;
  } else {
    secondsSinceGesture_ += frame;
  }
  view_.Update();
  Observe();
  ads_.Observe(report_);
  Check();
  // Observing and checking go on during a wait; only gestures stop. A ticket ends the wait, and so
  // does a missing ticket manager.
  if (waitingForTicket_) {
    // Nothing else to do until it comes: no train, no customer, nothing affordable.
    if (const TicketManager* tickets = TicketManager::Instance; tickets && tickets->CurrentTickets <= 0) return;
    waitingForTicket_ = false;
  }
  // Gestures don't overlap: the next one waits until the queued input is used up and the pause is
  // over. After a gesture at 10.00 the next look at the screen comes at 10.25 or later.
  if (Input::current().pendingEvents() > 0 || engine_.time().time < nextActionTime_) return;
  // Act also returns true while an advertisement only covers the screen. That resets the idle
  // seconds too, so a long advertisement doesn't pass for a bot that is stuck.
  if (Act()) {
    nextActionTime_ = engine_.time().time + kPause;
    secondsSinceGesture_ = 0;
  }
}

// ---------------------------------------------------------------- gestures

bool AutoplayBot::TapUi(GameObject* element) {
  RectTransform* rt = GetRectTransform(element);
  if (!rt || !Shown(element)) return false;
  // The centre is used as a screen position as it stands, which suits elements laid out in screen
  // coordinates. Those placed in the world go through TapWorldUi, which projects them with the
  // camera.
  const Vector2 at = rt->worldRect().center();
  Input::current().Tap(at);
  return true;
}

// Returns false without feeding a tap when there is no main camera or the point lies outside the
// picture, so a caller can try its next choice.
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
  // The rectangle gives only x and y, so the point is projected from z = 0.
  return TapWorld({c.x, c.y, 0});
}

// ---------------------------------------------------------------- decisions

bool AutoplayBot::Idle(std::string_view why) {
  // Only a view of the text is kept, so callers must pass text that outlives the bot; the calls
  // here pass string literals. The constant false lets a caller write "tap || Idle(reason)" and
  // record the reason only when the tap failed.
  waitingFor_ = why;
  return false;
}

// What covers what decides the order: an advertisement covers everything, a minigame the
// station and its popups, popups everything else, the summary the station.
bool AutoplayBot::Act() {
  // A running advertisement covers everything, popups and minigames too.
  if (ads_.Act()) {
    waitingFor_ = "the advertisement to end";
    return true;
  }
  // The strategy stays until its scene unloads, so nothing below is tried during a visit, even
  // when the strategy has no gesture.
  if (strategy_) return PlayMinigame();
  // Between trains, now and then, a visit to the settings.
  const bool idle = !trainIn_ && CameraSystem::Instance && CameraSystem::Instance->CameraCanMove &&
                    !Shown(view_.hirePanel().panel.get()) && view_.CustomersShown() == 0;
  GameObject* settings = view_.settingsPanel();
  if (settings_.Act(idle, report_.trains_completed, view_.settingsButton(), Shown(settings) ? settings : nullptr, report_))
    return true;
  for (const StationView::Panel& popup : view_.popups())
    if (Shown(popup.panel.get())) {
      // Asked for a ticket only while there is none: the popup stays a moment as it shrinks away
      // after its advertisement paid one.
      const TicketManager* tickets = TicketManager::Instance;
      // OfferTicket accepts once per showing. On a later look it returns false, and the popup's
      // own control is tapped below.
      if (popup.panel.get() == view_.ticketsPopup() && tickets && tickets->CurrentTickets <= 0 &&
          ads_.OfferTicket(*popup.panel))
        return true;
      // The first popup shown decides the look even if its tap fails, since the screens below are
      // covered.
      return TapUi(popup.control.get());
    }
  Salvadanaio* bank = Salvadanaio::Instance;
  const bool summary = bank && Shown(bank->GuadagnoFinalUI.get());
  // Counted on the change from hidden to shown, so a summary that stays open over several looks
  // counts once.
  if (summary && !summaryOpen_) ++summariesSeen_;
  summaryOpen_ = summary;
  if (summary) return AnswerSummary();
  // A new game: the captain's tutorial first; the shops wait until it is done.
  if (TutorialPlay::Running()) {
    BotHands hands(engine_, random_, mistakeRate);
    // Customers are still served whenever the tutorial has no gesture to make, but the station's
    // screens are not reached.
    return tutorial_.Act(hands) || ServeCustomers() || Idle("the captain's tutorial");
  }
  if (ServeCustomers()) return true;
  return StationScreens();
}

bool AutoplayBot::PlayMinigame() {
  MinigameSession* session = session_.get();
  // An ended session is met here on each look until the scene unloads; the bot makes no more moves
  // in it and waits.
  if (!session || session->ended()) return Idle("the minigame's result screen to close it");
  BotHands hands(engine_, random_, mistakeRate);
  return strategy_->Act(hands) || Idle("the minigame to let the bot play");
}

bool AutoplayBot::AnswerSummary() {
  GameObject* twice = view_.summaryDouble();
  // The open summary is already in the count, so the third, sixth and ninth try the doubling
  // button. Once that button can't be pressed, the same summary falls through to the collect
  // button.
  if (summariesSeen_ % 3 == 0 && Interactable(twice)) return TapUi(twice);
  return TapUi(view_.summaryCollect()) || Idle("the summary's collect button");
}

// Finds at most one gesture, trying pat customers, then wishes, then coins. A false result means
// there was nothing to tap, and the caller goes on to its next choice.
bool AutoplayBot::ServeCustomers() {
  GameManager* game = GameManager::Instance;
  if (!game) return false;
  std::vector<StationView::Walker>& customers = view_.customers();
  for (const StationView::Walker& w : customers)
    if (const PatCustomer* pat = w.pat.get(); pat && Shown(pat->gameObject()) && pat->StartPatCounter && Shown(w.patButton.get()))
      return TapWorldUi(w.patButton.get());
  // While a shop is current no other wish is answered, but coins can still be collected below.
  if (!game->CurrentShop) {
    for (const StationView::Walker& w : customers) {
      const Customer* c = w.customer.get();
      // TapWorldUi stands last, so it runs only for a customer who has a shop and is not yet
      // chosen. If the wish is off the screen, the loop goes on to the next customer.
      if (c && Shown(c->gameObject()) && c->Shop && !c->CustomerChosen && Shown(w.wish.get()) && TapWorldUi(w.wish.get()))
        return true;
    }
  }
  for (StationView::Pickup& p : view_.coins()) {
    const CoinTown* coin = p.coin.get();
    // A coin still shown after three taps is left alone, so it can't hold up the bot for good. The
    // count rises only when a tap was really fed.
    if (coin && Shown(coin->gameObject()) && p.taps < 3 && TapWorld(coin->transform()->position())) {
      ++p.taps;
      return true;
    }
  }
  return false;
}

// The screens of the station between trains: menus, cards, the hire panel, the call button.
bool AutoplayBot::StationScreens() {
  EconomyManager* economy = EconomyManager::Instance;
  CameraSystem* camera = CameraSystem::Instance;
  StationManager* station = StationManager::Instance;
  if (!GameManager::Instance || !economy || !camera || !station) return Idle("the station to be set up");
  // Both must be gone: customers may still be on the station when the train is already out of
  // sight.
  if (trainIn_ || view_.CustomersShown() > 0) return Idle("the train and its customers");

  // An open confirm panel or menu: finish what was started.
  for (const StationView::Panel& confirm : view_.confirmations())
    if (Shown(confirm.panel.get())) return TapUi(confirm.control.get());
  // Buying a decoration takes several looks: the shop's decorate button, a card in the menu, the
  // confirm panel's control, and in the end the menu's close control.
  for (const StationView::Shop& shop : view_.shops()) {
    const ShopState* state = shop.shop.get();
    if (!state || !Shown(state->gameObject()) || !Shown(shop.menu.get())) continue;
    for (const Ref<ItemPurchaseInfo>& ref : shop.cards) {
      const ItemPurchaseInfo* card = ref.get();
      if (!card || !Shown(card->gameObject())) continue;
      if (Interactable(card->ItemButton.get() ? card->ItemButton->gameObject() : nullptr) &&
          economy->CurrentCoins >= card->ItemCost)
        return TapUi(card->ItemButton->gameObject());
    }
    // No card in the open menu can be bought now, so it is closed; left open, it would be met
    // again on each look and keep the bot from calling a train.
    return TapUi(shop.menuClose.get());
  }
  const StationView::HireCard* affordable = nullptr;
  for (const StationView::HireCard& hire : view_.hireCards()) {
    const PompetsItemUI* card = hire.card.get();
    // A shop still switched off is not yet hired, and the one before it must be active first. The
    // gems must cover the price: with 5 gems a card costing 8 is passed over.
    if (card && card->ShopToPurchase && !card->ShopToPurchase->gameObject()->activeSelf() &&
        (!card->PreviousPompets2D || card->PreviousPompets2D->activeSelf()) && economy->CurrentGems >= card->ShopGemsCost) {
      affordable = &hire;
      break;
    }
  }
  // An open hire panel is always answered, by hiring or by its own control, before the screens
  // below are tried.
  if (Shown(view_.hirePanel().panel.get()))
    return affordable ? TapUi(affordable->hire.get()) : TapUi(view_.hirePanel().control.get());
  // A better train first: more customers pay for the decorations.
  const TrainUpgrade* upgrade = view_.trainUpgrade();
  // Worked out before the panel test because it decides two things: whether to buy in the open
  // panel, and whether to open that panel at all.
  const bool betterTrain = upgrade && Shown(upgrade->gameObject()) && upgrade->Offered() && economy->CurrentCoins >= upgrade->NextPrice();
  if (const StationView::Panel& panel = view_.trainUpgradePanel(); Shown(panel.panel.get()))
    return betterTrain ? TapUi(view_.trainUpgradeBuy()) : TapUi(panel.control.get());
  // Open panels above are answered even while the camera can't move; only the taps on the station
  // itself wait for it.
  if (!camera->CameraCanMove) return Idle("the camera to settle");
  if (betterTrain && Shown(upgrade->Control.get())) return TapUi(upgrade->Control.get());
  if (affordable && station->EmployeeButton && Interactable(station->EmployeeButton->gameObject()))
    return TapUi(station->EmployeeButton->gameObject());
  for (const StationView::Shop& shop : view_.shops()) {
    const ShopState* state = shop.shop.get();
    if (!state || !Shown(state->gameObject()) || !shop.menu) continue;
    for (const Ref<ItemPurchaseInfo>& ref : shop.cards) {
      const ItemPurchaseInfo* card = ref.get();
      if (!card) continue;
      // Bought cards are stepped over, and the first one not bought decides for the shop. Say the
      // cards cost 50 (bought), 80 and 120: with 90 coins the 80 opens the menu, while with 70 the
      // loop breaks and the next shop is tried.
      const bool bought = card->DecorationToBuy && card->DecorationToBuy->gameObject()->activeSelf();
      const bool open = !card->PreviousDecoration || card->PreviousDecoration->activeSelf();
      if (!bought && open && economy->CurrentCoins >= card->ItemCost && TapWorldUi(shop.decorate.get())) return true;
      if (!bought) break;
    }
  }
  // Reached only when nothing above led to a gesture, so coins and gems are spent before the next
  // train is called.
  return CallTrain();
}

bool AutoplayBot::CallTrain() {
  // Tutorial trains are not in trains_completed, so they don't use up the number asked for.
  if (report_.trains_completed + (trainIn_ ? 1 : 0) >= trains_) return Idle("nothing: every train is called");
  const TicketManager* tickets = TicketManager::Instance;
  if (!tickets) return Idle("the ticket counter");
  if (tickets->CurrentTickets > 0) {
    // Cleared once there is a ticket, so the next shortage begins with the popup again and not
    // with the wait.
    askedForTicket_ = false;
    return TapUi(view_.callTrain()) || Idle("the call-a-train button");
  }
  // Without a ticket the call opens the out-of-tickets popup, whose advertisement gives one.
  if (!askedForTicket_) {
    // The flag tells the two visits apart: the first opens the popup, and coming back with it set
    // and still no ticket starts the wait.
    askedForTicket_ = true;
    return TapUi(view_.callTrain()) || Idle("the call-a-train button");
  }
  // The advertisement was skipped or could not be shown: the run waits for the next ticket in
  // simulated time (AfterFrame does nothing until it comes).
  askedForTicket_ = false;
  waitingForTicket_ = true;
  // This counts the present wait alone, while the report's ticket_wait_seconds adds up all of
  // them.
  ticketWait_ = 0;
  ++report_.ticket_waits;
  return Idle("a ticket");
}

// ---------------------------------------------------------------- bookkeeping

void AutoplayBot::Observe() {
  // Arrival and departure are found by comparing this frame with trainIn_, which therefore must
  // keep the last frame's answer until both tests are done.
  const bool trainNow = Shown(view_.train());
  // The tutorial's trains are its own business: the trains asked for are the ordinary ones.
  if (trainNow && !trainIn_) tutorialTrain_ = TutorialPlay::Running();
  if (trainIn_ && !trainNow) {
    // tutorialTrain_ was fixed on arrival, so a train that came during the tutorial stays
    // uncounted even if the tutorial ends before it leaves. Its departure time is still noted.
    if (!tutorialTrain_) ++report_.trains_completed;
    trainGoneAt_ = engine_.time().time;
  }
  trainIn_ = trainNow;
  // This catches a visit that ended on its result screen and counts the real result; the unload
  // later finds it counted and adds no loss.
  if (MinigameSession* session = session_.get(); session && session->ended() && !minigameCounted_) Count(session->won());
  for (StationView::Walker& w : view_.customers()) {
    const Customer* c = w.customer.get();
    if (!c || !Shown(c->gameObject())) continue;
    // The marks sit on the view's entry for the customer, so one who stays in sight over many
    // frames is counted once.
    if (c->CustomerCanGO && !w.servedCounted) {
      w.servedCounted = true;
      ++report_.customers_served;
    }
    if (const PatCustomer* pat = w.pat.get(); pat && pat->hasWon() && !w.patCounted) {
      w.patCounted = true;
      ++report_.customers_served;
    }
    // A customer who may already go is not counted as angry. One who was angry first and is served
    // later counts in both numbers.
    if (Shown(w.angryFace.get()) && !w.angryCounted && !c->CustomerCanGO) {
      w.angryCounted = true;
      ++report_.customers_angry;
    }
  }
}

void AutoplayBot::Violation(const std::string& what) {
  // The text itself is the key, so the frame number is added only afterwards; inside the key it
  // would make each frame a new kind.
  if (!violationKinds_.insert(what).second) return;  // each kind once, at its first frame
  report_.invariant_violations.push_back(fmt::format("frame {}: {}", engine_.time().frameCount, what));
}

// A manager that doesn't exist yet is skipped, not reported. The train test at the end relies on
// Observe having run for the same frame.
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
  for (const StationView::Shop& shop : view_.shops())
    if (const ShopState* s = shop.shop.get(); s && Shown(s->gameObject()) && s->ShopCustomer) ++claimed;
  if (claimed > 1) Violation("more than one shop claimed");
  const std::vector<StationView::Walker>& customers = view_.customers();
  int shown = 0;
  for (size_t i = 0; i < customers.size(); ++i) {
    const Customer* c = customers[i].customer.get();
    if (!c || !Shown(c->gameObject())) continue;
    ++shown;
    // Starting at i + 1 compares each pair once and no customer with itself.
    for (size_t j = i + 1; j < customers.size(); ++j)
      if (const Customer* d = customers[j].customer.get(); d && Shown(d->gameObject()) && d->ID == c->ID)
        Violation(fmt::format("customer kind {} twice on the station", c->ID));
  }
  // Before the first departure trainGoneAt_ is negative, so customers seen by then are not held
  // against a train.
  if (!trainIn_ && trainGoneAt_ >= 0 && shown > 0) Violation("customers left on the station after their train");
}

AutoplayReport& AutoplayBot::Finish() {
  if (EconomyManager* e = EconomyManager::Instance) {
    report_.coins = e->CurrentCoins;
    report_.gems = e->CurrentGems;
  }
  if (TicketManager* t = TicketManager::Instance) report_.tickets = t->CurrentTickets;
  if (GameManager* g = GameManager::Instance) report_.train_level = g->TrainLevel;
  report_.tutorial_done = !TutorialPlay::Running();
  // The decoration count and the shop levels start afresh, so a second call doesn't add to the
  // first one's numbers.
  report_.decorations_bought = 0;
  report_.shop_levels.clear();
  for (ShopState* s : engine_.FindObjectsOfType<ShopState>(true)) {
    report_.shop_levels[s->gameObject()->name] = s->ShopLevel;
    Transform* decorations = s->transform()->Find("Decorations");
    if (!decorations) continue;
    // Only the decoration's own switch is asked, so one that is bought counts even if something
    // above it is hidden.
    for (Transform* d : decorations->children())
      if (d->gameObject()->activeSelf()) ++report_.decorations_bought;
  }
  report_.sim_seconds = engine_.time().unscaledTime;
  report_.peak_rss_mb = PeakRssMb();
  return report_;
}

std::string AutoplayReport::ToJson() const {
  // The ordered variant keeps the keys in the order they are added, so reports of different runs
  // can be compared line by line.
  nlohmann::ordered_json j;
  j["trains_completed"] = trains_completed;
  j["customers_served"] = customers_served;
  j["customers_angry"] = customers_angry;
  j["minigames_won"] = minigames_won;
  j["minigames_lost"] = minigames_lost;
  nlohmann::ordered_json byScene = nlohmann::ordered_json::object();
  for (const auto& [scene, m] : minigames) {
    byScene[scene] = {{"played", m.played}, {"won", m.won}, {"lost", m.lost}};
    // The key is left out when nothing was paid, so a reader of the report must not expect it for
    // each scene.
    if (!m.paid.empty()) byScene[scene]["paid"] = m.paid;
  }
  j["minigames"] = byScene;
  j["coins"] = coins;
  j["gems"] = gems;
  j["tickets"] = tickets;
  j["train_level"] = train_level;
  j["tutorial_done"] = tutorial_done;
  j["shop_levels"] = shop_levels;
  j["decorations_bought"] = decorations_bought;
  j["ticket_waits"] = ticket_waits;
  j["ticket_wait_seconds"] = ticket_wait_seconds;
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
    // A scene played 3 times with 2 wins, 1 loss and 40 coins paid gives "; scene 3/2/1 +40
    // coins".
    played += fmt::format("; {} {}/{}/{}", scene, m.played, m.won, m.lost);
    for (auto& [what, amount] : m.paid) played += fmt::format(" +{} {}", amount, what);
  }
  // The speed is simulated over real seconds: 120 s in 2 s prints 60x. With no real time recorded
  // it prints 0 and does not divide.
  return fmt::format(
      "autoplay: {} trains, {} customers served, {} angry, minigames {} won / {} lost\n"
      "minigames played/won/lost{}\n"
      "purse: {} coins, {} gems, {} tickets; train level {}; tutorial {}; shop levels:{}; {} decorations\n"
      "advertisements: {} interstitials, {} rewarded watched, {} skipped\n"
      "time: {:.1f} s simulated ({:.1f} s of it waiting for {} tickets) in {:.2f} s ({:.0f}x); peak memory {:.1f} MB; "
      "invariants: {}\n",
      trains_completed, customers_served, customers_angry, minigames_won, minigames_lost, played, coins, gems, tickets,
      train_level, tutorial_done ? "done" : "not done", levels, decorations_bought, interstitials_shown,
      rewarded_completed, rewarded_skipped, sim_seconds, ticket_wait_seconds, ticket_waits, wall_seconds,
      wall_seconds > 0 ? sim_seconds / wall_seconds : 0.0, peak_rss_mb,
      invariant_violations.empty() ? std::string("all held") : fmt::format("{} broken", invariant_violations.size()));
}

// Linux keeps the process's peak resident size in the VmHWM line, in kB: 204800 there gives 200
// MB. Without /proc the first read fails and the result is 0.
double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) {
      // The label is six characters long, so the number is read from what follows it; the stream
      // skips the blanks.
      std::istringstream in(line.substr(6));
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
  return 0;
}

}  // namespace ws
