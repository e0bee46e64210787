// DraggableItem: a topping piece on the shelf. Dragged onto the pizza it is spread there, where
// it landed (within kLandingReach of the middle), and stays; released anywhere else it goes
// back to its shelf and can be dragged again.
//
// One gesture reaches it as begin drag, drag (repeatedly), the drop on the pizza (PizzaSlot),
// then end drag; the end of drag reads what the drop decided. The shelf has no layout of its
// own, so a released piece is put back where it lay.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Image;
class RectTransform;
class Transform;
struct Sprite;

class DraggableItem : public Component {
 public:
  /// The item's rectangle, centred on the pizza once placed.
  Ref<RectTransform> ItemRectTransform;
  /// The item's picture; its pointer-hit flag is off during a drag so the drop reaches the pizza.
  Ref<Image> image;
  /// How the topping looks once spread on the pizza.
  const Sprite* spread = nullptr;
  /// Where the item goes when the drag ends: its shelf, or the pizza after a drop.
  Ref<Transform> parentAfterDrag;
  /// False once the piece lies on the pizza.
  bool isDraggable = true;
  /// The piece was dropped on the pizza (set by the slot).
  bool nearPizza = false;
  /// The name added to the placed ingredients.
  std::string IngredientName;

  /// How far from the pizza's middle a placed piece may lie, as a share of its radius.
  static constexpr float kLandingReach = 0.7f;

  bool OnBeginDrag(PointerEventData& eventData) override;
  bool OnDrag(PointerEventData& eventData) override;
  bool OnEndDrag(PointerEventData& eventData) override;

 private:
  /// Where it lay on the shelf, to go back to when released elsewhere.
  Vector2 _shelfPosition;
};

/// Lifts a dragged interface item to the top of its canvas so it draws over everything, and
/// lets the pointer reach what lies beneath it. Returns the parent it had.
Transform* LiftForDrag(Transform& item, Image* image);
/// Puts an item under the pointer's screen position.
void FollowPointer(Transform& item, const PointerEventData& eventData);

}  // namespace ws
