// PizzaIngredient2: one open pizza box on the belt. It draws its pizza when it is created, from
// its possible pizzas, so kinds may repeat along the belt; CloseBox shuts its lid.
#pragma once

#include <vector>

#include "minigames/pizza_boxes/ingredient_pizza2_info.h"
#include "minigames/pizza_boxes/pizza2_types.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Animator;
class SpriteRenderer;

class PizzaIngredient2 : public Component {
 public:
  /// The pizza in this box, chosen at creation.
  Pizza2Types PizzaScatola2Type = Pizza2Types::MargheritaBasilico;
  /// The possible pizzas.
  std::vector<IngredientPizza2Info> IngredientSprites;
  /// Shows the pizza.
  Ref<SpriteRenderer> IngredientSpriteRenderer;
  /// The box's animator.
  Ref<Animator> PizzaScatolaAnimator;

  /// Sets the trigger "ClosePizzaBox" on the box's animator.
  void CloseBox();
  /// Whether CloseBox has been asked (the lid is closing or closed).
  bool closed() const { return _closed; }

  void Awake() override;

 private:
  int _closePizzaBoxHash = 0;
  bool _closed = false;
};

}  // namespace ws
