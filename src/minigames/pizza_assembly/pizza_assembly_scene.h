// The pizza-assembly scene: builds its objects from a layout (the content comes from data). A
// scene builder registered under the scene's name calls BuildPizzaAssemblyScene; the shop
// loads the scene additively over the station.
//
// Positions and sizes are canvas units of a 1280×720 reference screen, measured from its
// centre. The scene draws over the station on a canvas of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/tween/ease.h"

namespace ws {

class Engine;

struct PizzaAssemblyLayout {
  /// A base pizza of the order card: its ingredients in placing order (the sauce first).
  struct OrderPizza {
    std::vector<std::string> ingredients;
    std::string sprite;
  };
  /// An extra topping of the order card.
  struct OrderTopping {
    std::string ingredient;
    std::string sprite;
  };
  /// A topping piece on the shelf.
  struct Piece {
    std::string ingredient;
    std::string sprite;
    std::string spreadSprite;  ///< its look once on the pizza
    Vector2 position;
    Vector2 size{90, 90};
  };

  int32_t startSeconds = 30;
  std::vector<OrderPizza> basePizzas;
  std::vector<OrderTopping> extraToppings;
  std::vector<Piece> pieces;

  std::string sauceIngredient = "Sugo";
  std::string sauceSprite;
  Vector2 saucePosition{-450, -200};
  Vector2 sauceSize{90, 90};

  std::string baseSprite;       ///< the bare pizza base
  std::string sauceBaseSprite;  ///< the base with sauce on it
  Vector2 pizzaPosition{0, -40};
  Vector2 pizzaSize{320, 320};

  std::string backgroundSprite;
  Vector2 orderCardPosition{450, 180};
  Vector2 orderCardSize{220, 260};
  Vector2 timerPosition{-450, 250};
  Vector2 timerSize{120, 120};

  /// The hand hint of tutorial mode: from the sauce to the pizza, again and again.
  std::string handSprite;
  Vector2 handStart{-450, -200};
  Vector2 handTarget{0, -40};
  float handDuration = 1;

  /// The intro animation: the stars come at `introParticleAt` seconds, the game starts at the
  /// end, `introLength` seconds after the scene came up.
  float introParticleAt = 0.5f;
  float introLength = 2;

  Ease victoryEase = Ease::OutBack;
  Ease loseEase = Ease::OutBack;
  std::string startSound = "Start";
  std::string dropSound = "Pop";
  std::string victorySound = "Victory";
  std::string loseSound = "Lose";

  /// The leave button, which ends the visit as a loss.
  bool leaveButton = true;
  Vector2 leavePosition{560, -300};
};

/// Builds the scene's objects on `engine` (inside a scene builder). Sprites are looked up by
/// name in the catalogue; an empty name gives none.
void BuildPizzaAssemblyScene(Engine& engine, const PizzaAssemblyLayout& layout);

}  // namespace ws
