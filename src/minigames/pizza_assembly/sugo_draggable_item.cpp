/*
 * Moves the sauce spoon with the pointer and returns it to its shelf on release. Placing the sauce
 * is PizzaSlot's work; this code only handles the movement, the hand hint and the tutorial count.
 */
#include "minigames/pizza_assembly/sugo_draggable_item.h"

#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"
#include "minigames/pizza_assembly/pizza.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace ws {

bool SugoDraggableItem::OnBeginDrag(PointerEventData&) {
  if (!isDraggable) return false;
  // Read before LiftForDrag, while the position is still relative to the shelf.
  if (RectTransform* rect = GetRectTransform(gameObject())) _shelfPosition = rect->anchoredPosition();
  parentAfterDrag = LiftForDrag(*transform(), image.get());
  return true;
}

bool SugoDraggableItem::OnDrag(PointerEventData& eventData) {
  if (HandTutPizzaMinigame1* hand = HandTutImage.get()) {
    hand->sequence.Kill(false);
    hand->gameObject()->SetActive(false);
  }
  FollowPointer(*transform(), eventData);
  return true;
}

// Counts a tutorial step wherever the spoon was released; only a topping placed on the pizza
// can end the tutorial.
bool SugoDraggableItem::OnEndDrag(PointerEventData&) {
  transform()->SetParent(parentAfterDrag.get(), true);
  // Needed after the reparenting, which keeps the spoon where it was released.
  if (RectTransform* rect = GetRectTransform(gameObject())) rect->SetAnchoredPosition(_shelfPosition);
  // Without this the spoon could not be picked up again.
  if (Image* picture = image.get()) picture->raycastTarget = true;
  Pizza* pizza = Pizza::Instance;
  if (pizza && pizza->InTutorial) pizza->TutorialSteps += 1;
  return true;
}

}  // namespace ws
