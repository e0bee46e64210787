/*
 * Plays the game for the bot by dragging one piece per Act call. Begin collects the controller,
 * the slot and the pieces; Act then uses the number of ingredients already placed as its position
 * in the recipe, so a drag that missed the pizza is simply tried again.
 */
#include "minigames/pizza_assembly/pizza_assembly_strategy.h"

#include <algorithm>

#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_slot.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void PizzaAssemblyStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  auto pizzas = FindInScene<Pizza>(engine, scene);
  auto slots = FindInScene<PizzaSlot>(engine, scene);
  if (!pizzas.empty()) pizza_ = pizzas.front();
  if (!slots.empty()) slot_ = GetRectTransform(slots.front()->gameObject());
  for (SugoDraggableItem* s : FindInScene<SugoDraggableItem>(engine, scene))
    pieces_.push_back({s->IngredientName, GetRectTransform(s->gameObject()), nullptr});
  for (DraggableItem* d : FindInScene<DraggableItem>(engine, scene))
    pieces_.push_back({d->IngredientName, GetRectTransform(d->gameObject()), d});
}

// A wrong pick must be a topping, never the sauce, and absent from the whole order; null means
// nothing suitable is left.
const PizzaAssemblyStrategy::Piece* PizzaAssemblyStrategy::Next(const std::string& want, bool wrong) const {
  const std::vector<std::string>& recipe = pizza_->PizzaIngredients;
  for (const Piece& p : pieces_) {
    if (p.topping && !p.topping->isDraggable) continue;  // on the pizza already
    const bool ordered = std::find(recipe.begin(), recipe.end(), p.name) != recipe.end();
    if (wrong ? (p.topping && !ordered) : p.name == want) return &p;
  }
  return nullptr;
}

bool PizzaAssemblyStrategy::Act(BotHands& hands) {
  Pizza* pizza = pizza_.get();
  if (!pizza || !pizza->StartTimer || pizza->PizzaIngredients.empty()) return false;
  // Rolled once per strategy object, so the mistake rate applies to the game and not to each drag.
  if (!decided_) {
    decided_ = true;
    wrong_ = hands.Mistake();
  }
  const size_t next = pizza->PlayerIngredients.size();
  if (next >= pizza->PizzaIngredients.size()) return false;
  const Piece* piece = nullptr;
  // The first drag is always the right one. If no unordered topping exists, the correct piece is
  // used instead.
  if (wrong_ && !wrongPlaced_ && next > 0) {
    piece = Next({}, true);
    wrongPlaced_ = piece != nullptr;
  }
  if (!piece) piece = Next(pizza->PizzaIngredients[next], false);
  Vector2 from, to;
  if (!piece || !BotHands::ScreenOf(piece->rect.get(), from) || !BotHands::ScreenOf(slot_.get(), to)) return false;
  hands.Drag(from, to);
  return true;
}

}  // namespace ws
