/*
 * Writes an order from one base and one topping, then compares the player's drops with it on each
 * frame of timed play. Awake claims the single instance, Start picks the mode and fills the
 * recipe, and Update acts once StartTimer is set, outside tutorial mode. There the drag code
 * counts placements and calls EndMinigame itself.
 */
#include "minigames/pizza_assembly/pizza.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "minigames/kit/countdown.h"
#include "minigames/minigame_session.h"
#include "minigames/pizza_assembly/pizza_order_card.h"
#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

void Pizza::Awake() {
  if (Instance && Instance != this) Destroy(Instance);
  Instance = this;
  if (Text* text = TimeText.get()) text->text = std::to_string(StartSeconds);
}

void Pizza::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Pizza::Start() {
  GameManager* game = GameManager::Instance;
  const bool normalMode = game && (game->PizzaMinigame1TutDone || game->GameTutorialDone);
  if (normalMode) {
    PlayerIngredients.clear();
    TestShuffle::Shuffle(BasePizzas);
    TestShuffle::Shuffle(LevelOneIngredients);
    ShowOrder();
    _currentTime = static_cast<float>(StartSeconds);
  } else {
    // The lists stay unshuffled here, so the tutorial shows the first base and the first topping
    // as configured.
    InTutorial = true;
    ShowOrder();
  }
}

void Pizza::ShowOrder() {
  if (BasePizzas.empty() || LevelOneIngredients.empty()) {
    Log::Error("Pizza '{}': no base pizza or no extra topping to order", name());
    return;
  }
  const BasePizzaType& base = BasePizzas.front();
  const BaseIngredient& topping = LevelOneIngredients.front();
  if (Image* image = PizzaImage.get()) image->sprite = base.IngredientSprite;
  if (Image* image = PizzaFirstImage.get()) image->sprite = topping.IngredientSprite;
  // The extra topping goes last: a base of two names gives a recipe of three.
  PizzaIngredients.insert(PizzaIngredients.end(), base.IngredientName.begin(), base.IngredientName.end());
  PizzaIngredients.push_back(topping.IngredientName);
  if (PizzaOrderCard* card = OrderCard.get()) card->Show(base.Label, PizzaIngredients);
}

bool Pizza::ended() const { return Session && Session->ended(); }

void Pizza::Update() {
  if (!StartTimer || InTutorial) return;
  if (!CountDown(_currentTime, StartSeconds, TimerImage.get(), TimeText.get())) {
    EndMinigame(false);
    return;
  }
  if (PlayerIngredients.empty()) return;
  // A list that does not match is judged only when it is as long as the recipe: with three names,
  // a wrong first drop loses at the third.
  if (TestShuffle::CompareLists(PlayerIngredients, PizzaIngredients)) {
    EndMinigame(true);
  } else if (PlayerIngredients.size() == PizzaIngredients.size()) {
    EndMinigame(false);
  }
}

void Pizza::EndMinigame(bool win) {
  // A refused end returns before the flag or a screen changes, so a later loss cannot cover a
  // victory.
  if (MinigameSession* session = Session.get(); session && !session->End(win)) return;
  StartTimer = false;
  if (GameObject* screen = (win ? VictoryText : LoseImage).get()) screen->SetActive(true);
}

}  // namespace ws
