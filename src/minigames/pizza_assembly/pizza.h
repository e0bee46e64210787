// Pizza: the controller of the pizza-assembly minigame. An order card shows a base pizza and
// one extra topping; the player drags the sauce and the toppings onto the pizza in the order of
// the recipe before the countdown runs out. The first time a player meets the minigame it runs
// in tutorial mode: no clock, no recipe, won on the third placement.
//
// Timed play (countdown and recipe comparison) runs exactly when the set-up chose normal mode.
// Normal mode is chosen when the minigame's tutorial is done or the captain tutorial was done
// when the station started; tying the clock to the mode, not to the first flag alone, lets a
// player who finished the captain tutorial without ever meeting this minigame's tutorial win
// or lose a timed game instead of waiting forever.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/minigame.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class Image;
class MinigameSession;
class PizzaOrderCard;
class Text;
struct Sprite;

class Pizza : public Minigame {
 public:
  /// One possible base pizza of the order card.
  struct BasePizzaType {
    /// Its ingredients in the order they must be placed, as a rule the sauce first.
    std::vector<std::string> IngredientName;
    const Sprite* IngredientSprite = nullptr;
    /// Its name on the order card (a text key).
    std::string Label;
  };
  /// One possible extra topping of the order card.
  struct BaseIngredient {
    std::string IngredientName;
    const Sprite* IngredientSprite = nullptr;
  };

  /// The live controller; a newer one replaces (and destroys) an older one.
  static inline Pizza* Instance = nullptr;
  /// The names dropped on the pizza, in drop order.
  std::vector<std::string> PlayerIngredients;
  std::vector<BasePizzaType> BasePizzas;
  std::vector<BaseIngredient> LevelOneIngredients;
  /// Order card: the chosen base pizza and extra topping.
  Ref<Image> PizzaImage;
  Ref<Image> PizzaFirstImage;
  /// The recipe: the names to place, in order.
  std::vector<std::string> PizzaIngredients;
  /// Length of a timed game, seconds.
  int32_t StartSeconds = 0;
  /// Whole seconds left.
  Ref<Text> TimeText;

 private:
  float _currentTime = 0;

 public:
  /// Its fill shows the fraction of time left.
  Ref<Image> TimerImage;
  /// The minigame is running: set by the launcher, cleared at the end.
  bool StartTimer = false;
  /// The victory screen (carries UIVictory) and the lose screen (carries MinigameLoseUI).
  Ref<GameObject> VictoryText;
  Ref<GameObject> LoseImage;
  bool InTutorial = false;
  /// Placements counted in tutorial mode.
  int32_t TutorialSteps = 0;
  /// The order card's name and recipe, shown with its pictures.
  Ref<PizzaOrderCard> OrderCard;
  /// The scene's session, which the end goes through.
  Ref<MinigameSession> Session;

  /// Ends the minigame with the victory or the lose screen; the first end stands.
  void EndMinigame(bool win);

  float currentTime() const { return _currentTime; }
  bool ended() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowOrder();
};

}  // namespace ws
