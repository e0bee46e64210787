// IngredientPizza2Info: one kind of pizza a box may hold: its picture, its kind and the
// animation controller of a box holding it.
#pragma once

#include <memory>

#include "minigames/pizza_boxes/pizza2_types.h"

namespace ws {

class AnimatorController;
struct Sprite;

class IngredientPizza2Info {
 public:
  /// The pizza's picture.
  const Sprite* sprite = nullptr;
  Pizza2Types pizzaType = Pizza2Types::MargheritaBasilico;
  /// The box's animations when it holds this pizza (its "ClosePizzaBox" trigger closes it).
  std::shared_ptr<AnimatorController> pizzaAnimator;
};

}  // namespace ws
