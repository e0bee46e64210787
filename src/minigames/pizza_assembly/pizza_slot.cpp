/*
 * Turns a drop on the pizza into an entry in the controller's placed list, which therefore keeps
 * the order of the drops. Sauce also changes the base picture, while a topping is told where it
 * landed.
 */
#include "minigames/pizza_assembly/pizza_slot.h"

#include "core/game_manager.h"
#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "platform/media/audio_source.h"
#include "platform/objects/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_image.h"

namespace ws {

bool PizzaSlot::OnDrop(PointerEventData& eventData) {
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && SoundEffect) SoundEffect->Play();
  GameObject* dragged = eventData.pointerDrag;
  if (!dragged) return true;
  auto* sauce = dragged->GetComponent<SugoDraggableItem>();
  auto* piece = dragged->GetComponent<DraggableItem>();
  Pizza* pizza = PizzaManager.get();
  // The spoon's parentAfterDrag is left alone, so its OnEndDrag takes it back to the shelf; a
  // topping's is redirected to the pizza.
  if (sauce) {
    if (Image* base = BasePizzaImage.get()) base->sprite = SugoPizza;
    if (pizza) pizza->PlayerIngredients.push_back(sauce->IngredientName);
  } else if (piece) {
    piece->parentAfterDrag = transform();
    piece->nearPizza = true;
    if (pizza) pizza->PlayerIngredients.push_back(piece->IngredientName);
  }
  return true;
}

}  // namespace ws
