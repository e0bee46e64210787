/*
 * Moves a topping piece with the pointer and settles it on release. Begin drag stores the shelf
 * position and the old parent and lifts the piece to the root; a drop may change parentAfterDrag
 * and nearPizza before end drag reads them. End drag then reparents the piece and either fixes it
 * on the pizza or restores the stored position. In tutorial mode each placement also advances the
 * count that ends the game.
 */
#include "minigames/pizza_assembly/draggable_item.h"

#include <algorithm>

#include "core/game_manager.h"
#include "minigames/pizza_assembly/pizza.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace ws {

Transform* LiftForDrag(Transform& item, Image* image) {
  Transform* parent = item.parent();
  item.SetParent(item.root(), true);
  item.SetAsLastSibling();
  if (image) image->raycastTarget = false;
  return parent;
}

void FollowPointer(Transform& item, const PointerEventData& eventData) {
  const Vector3 at = item.position();
  item.SetPosition({eventData.position.x, eventData.position.y, at.z});
}

// A piece already on the pizza does not take the drag, so no drop or end of drag reaches it.
bool DraggableItem::OnBeginDrag(PointerEventData&) {
  if (!isDraggable) return false;
  if (RectTransform* rect = ItemRectTransform.get()) _shelfPosition = rect->anchoredPosition();
  parentAfterDrag = LiftForDrag(*transform(), image.get());
  return true;
}

bool DraggableItem::OnDrag(PointerEventData& eventData) {
  if (isDraggable) FollowPointer(*transform(), eventData);
  return true;
}

bool DraggableItem::OnEndDrag(PointerEventData&) {
  transform()->SetParent(parentAfterDrag.get(), true);
  RectTransform* rect = ItemRectTransform.get();
  if (nearPizza) {
    isDraggable = false;
    if (Image* picture = image.get()) {
      picture->sprite = spread;
      picture->SetNativeSize();
    }
    // It stays where it landed on the pizza (pulled in from the rim), so the pizza is seen
    // being built.
    if (rect) {
      Vector2 at = transform()->localPosition().xy();
      const RectTransform* slot = GetRectTransform(parentAfterDrag.get() ? parentAfterDrag->gameObject() : nullptr);
      // With a 330 by 330 slot the reach is 0.7 * 165 = 115.5: a landing at (200, 0) is pulled in
      // to (115.5, 0), while one at (50, 50), about 70.7 out, stays. Without a slot rectangle the
      // reach is 0 and the piece goes to the middle.
      const float reach = slot ? kLandingReach * std::min(slot->size().x, slot->size().y) / 2 : 0;
      if (at.magnitude() > reach) at = at.normalized() * reach;
      // Anchors move to the centre first, so that the anchored position counts from the pizza's
      // middle.
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetAnchoredPosition(at);
    }
    Pizza* pizza = Pizza::Instance;
    if (pizza && pizza->InTutorial) {
      pizza->TutorialSteps += 1;
      if (pizza->TutorialSteps >= 3) {
        pizza->EndMinigame(true);
        if (GameManager* game = GameManager::Instance) game->PizzaMinigame1TutDone = true;
      }
    }
  } else if (rect) {
    rect->SetAnchoredPosition(_shelfPosition);
  }
  if (Image* picture = image.get()) picture->raycastTarget = true;
  return true;
}

}  // namespace ws
