/*
 * Awake shuffles the possible pizzas and takes the first, so picture, type and animator controller
 * come from one entry.
 */
#include "minigames/pizza_boxes/pizza_ingredient2.h"

#include "core/test_shuffle.h"
#include "platform/media/animator.h"
#include "platform/media/sprite_renderer.h"

namespace ws {

void PizzaIngredient2::Awake() {
  _closePizzaBoxHash = Animator::StringToHash("ClosePizzaBox");
  if (IngredientSprites.empty()) return;
  TestShuffle::Shuffle(IngredientSprites);
  const IngredientPizza2Info& drawn = IngredientSprites.front();
  if (SpriteRenderer* renderer = IngredientSpriteRenderer.get()) renderer->sprite = drawn.sprite;
  PizzaScatola2Type = drawn.pizzaType;
  if (Animator* animator = PizzaScatolaAnimator.get(); animator && drawn.pizzaAnimator) animator->SetController(drawn.pizzaAnimator);
}

void PizzaIngredient2::CloseBox() {
  // Set before the animator is asked, so closed() is true at once, even for a box without an
  // animator.
  _closed = true;
  if (Animator* animator = PizzaScatolaAnimator.get()) animator->SetTrigger(_closePizzaBoxHash);
}

}  // namespace ws
