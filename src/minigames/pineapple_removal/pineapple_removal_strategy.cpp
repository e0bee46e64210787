/*
 * Collects the pieces once in Begin, then drags one shown piece off the pizza per Act until none
 * is left, or one if it chose to fail.
 */
#include "minigames/pineapple_removal/pineapple_removal_strategy.h"

#include "minigames/pineapple_removal/draggable_ingredient3.h"
#include "minigames/pineapple_removal/pizza_minigame3.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void PineappleRemovalStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  for (DraggableIngredient3* d : FindInScene<DraggableIngredient3>(engine, scene)) pieces_.push_back(d);
  // The pieces' common parent is the pizza; without pieces pizza_ stays empty and Act does
  // nothing.
  if (!pieces_.empty() && pieces_.front()->transform()->parent())
    pizza_ = GetRectTransform(pieces_.front()->transform()->parent()->gameObject());
}

bool PineappleRemovalStrategy::Act(BotHands& hands) {
  // Drawn once per visit, since a new draw in each Act would let the bot change its mind halfway.
  if (!decided_) {
    decided_ = true;
    leaveOne_ = hands.Mistake();
  }
  RectTransform* pizza = pizza_.get();
  if (!pizza) return false;
  const Rect around = pizza->worldRect();
  int left = 0;
  DraggableIngredient3* next = nullptr;
  for (const Ref<DraggableIngredient3>& p : pieces_) {
    DraggableIngredient3* piece = p.get();
    // Skips pieces not shown this visit and those still fading out.
    if (!piece || piece->removed() || !piece->gameObject()->activeInHierarchy()) continue;
    ++left;
    if (!next) next = piece;
  }
  // With seven shown and leaveOne_ set, six are dragged and the seventh stays.
  if (!next || (leaveOne_ && left <= 1)) return false;
  Vector2 from;
  if (!BotHands::ScreenOf(GetRectTransform(next->gameObject()), from)) return false;
  // Out past the rim on the nearer side.
  const Vector2 middle = around.center();
  // A piece exactly at the middle goes right; on a pizza 420 pixels wide the drag ends 210 + 60 =
  // 270 from the middle, at the same height.
  const float side = from.x < middle.x ? -1.0f : 1.0f;
  hands.Drag(from, {middle.x + side * (around.width / 2 + 60), from.y});
  return true;
}

}  // namespace ws
