/*
 * Plays by comparing sprite pointers: Begin collects the answer buttons with their topping
 * pictures, and Act, once the belt rests on an open box, taps one of them.
 */
#include "minigames/pizza_boxes/pizza_boxes_strategy.h"

#include "minigames/pizza_boxes/pizza2.h"
#include "minigames/pizza_boxes/pizza_ingredient2.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace ws {

void PizzaBoxesStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  auto belts = FindInScene<Pizza2>(engine, scene);
  if (!belts.empty()) belt_ = belts.front();
  // The answer buttons, known by the picture they show.
  for (Button* b : FindInScene<Button>(engine, scene))
    if (Transform* topping = b->transform()->Find("Topping"))
      if (Image* picture = topping->gameObject()->GetComponent<Image>())
        answers_.push_back({picture->sprite, GetRectTransform(b->gameObject())});
}

bool PizzaBoxesStrategy::Act(BotHands& hands) {
  Pizza2* belt = belt_.get();
  if (!belt || !belt->canMoveHor()) return false;  // the belt is moving
  PizzaIngredient2* box = belt->Pizza2ToCheck.get();
  if (!box || box->closed()) return false;  // the next box has not come yet
  if (!decided_) {
    decided_ = true;
    // Drawn once per visit, on the first box. Without a mistake wrongAt_ stays -1, which
    // answered_, counting up from 0, cannot equal.
    if (hands.Mistake()) wrongAt_ = hands.random().Next(belt->TotPizza2ToCheck);
  }
  const SpriteRenderer* shown = box->IngredientSpriteRenderer.get();
  const bool wrong = answered_ == wrongAt_;
  for (const Answer& a : answers_) {
    Vector2 at;
    // The comparison flips for the wrong answer: normally the matching button passes, while at
    // wrongAt_ the first one that does not match is taken. Only a real tap raises answered_, so a
    // button without a screen position uses up no turn.
    if ((a.picture == (shown ? shown->sprite : nullptr)) != wrong && BotHands::ScreenOf(a.button.get(), at)) {
      ++answered_;
      hands.Tap(at);
      return true;
    }
  }
  return false;
}

}  // namespace ws
