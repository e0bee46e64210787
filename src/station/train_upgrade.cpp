/*
 * Sells the next train level for coins and keeps the panel's texts in step with the game manager's
 * level. Update polls the level and the tutorial flag and redraws only when one of them has
 * changed; Buy pays, raises the level and redraws at once. Offered gates both the price and the
 * purchase: when it is false, the price is 0 and Buy changes nothing.
 */
#include "station/train_upgrade.h"

#include <algorithm>

#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/price_look.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_text.h"
#include "station/train_customers_data.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

namespace {

bool TutorialDone() { return TutorialManager::Instance && TutorialManager::Instance->TutorialDone; }

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* g = object.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

}  // namespace

bool TrainUpgrade::Offered() const {
  const GameManager* game = GameManager::Instance;
  return game && TutorialDone() && game->TrainLevel < kTopLevel;
}

int32_t TrainUpgrade::NextPrice() const {
  if (!Offered()) return 0;
  // Prices is indexed by the level being reached: at level 1 the step costs Prices[2]. The clamp
  // to 0 keeps a negative level from turning into a huge index.
  const size_t next = static_cast<size_t>(std::max(GameManager::Instance->TrainLevel + 1, 0));
  return next < Prices.size() ? Prices[next] : 0;
}

bool TrainUpgrade::Buy() {
  GameManager* game = GameManager::Instance;
  EconomyManager* economy = EconomyManager::Instance;
  if (!game || !economy || !Offered()) return false;
  const int32_t price = NextPrice();
  if (!economy->CanPurchaseItem(price)) {
    Show(Panel, false);
    Show(NotEnoughUI, true);
    return false;
  }
  economy->RemoveCoins(price);
  game->IncreaseTrainLevel();  // which saves, coins and level together
  // Refresh also records the level as shown, so the next Update finds nothing new to draw.
  Refresh(game->TrainLevel);
  return true;
}

void TrainUpgrade::Update() {
  const GameManager* game = GameManager::Instance;
  if (!game) return;
  const bool done = TutorialDone();
  // The start value of _shownLevel, -1000, matches no ordinary level, so the first pass with a
  // game manager fills the panel.
  if (game->TrainLevel == _shownLevel && done == _shownDone) return;
  _shownDone = done;
  Show(Control, done);
  Refresh(game->TrainLevel);
}

void TrainUpgrade::Refresh(int32_t level) {
  _shownLevel = level;
  const GameManager* game = GameManager::Instance;
  // The number is relative to FirstLevel: with FirstLevel 1, level 3 reads "3"; with FirstLevel 2
  // it would read "2".
  auto number = [this](int32_t l) { return std::to_string(l - FirstLevel + 1); };
  auto name = [this](int32_t l) {
    return l >= 0 && static_cast<size_t>(l) < TrainNames.size() ? TrainNames[static_cast<size_t>(l)] : std::string();
  };
  auto describe = [game](Text* text, int32_t l) {
    const TrainCustomersData* record = game ? game->RecordOfLevel(l) : nullptr;
    if (!text) return;
    // A level without a record hides its detail text instead of leaving the old figures up.
    text->gameObject()->SetActive(record != nullptr);
    if (record)
      text->SetKey("train.detail", {std::to_string(record->NumCustomers),
                                    std::to_string(static_cast<int>(record->TrainDuration))});
  };
  if (Text* current = CurrentText.get()) current->SetKey("train.level", {number(level), TextArg::Key(name(level))});
  describe(CurrentDetail.get(), level);
  const bool top = level >= kTopLevel;
  if (Text* next = NextText.get()) {
    if (top)
      next->SetKey("train.top");
    else
      next->SetKey("train.level", {number(level + 1), TextArg::Key(name(level + 1))});
  }
  describe(NextDetail.get(), top ? -1 : level + 1);
  Show(BuyButton, !top);
  const int32_t price = NextPrice();
  if (Text* amount = PriceText.get()) amount->text = std::to_string(price);
  if (PriceLook* look = Look.get()) look->Price = price;
}

}  // namespace ws
