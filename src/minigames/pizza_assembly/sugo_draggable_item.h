// SugoDraggableItem: the sauce spoon. Dropped on the pizza it spreads the sauce; it always goes
// back to its shelf and can be dragged again (each drop adds the sauce once more).
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class HandTutPizzaMinigame1;
class Image;
class Transform;

class SugoDraggableItem : public Component {
 public:
  /// The spoon's picture; its pointer-hit flag is off during a drag.
  Ref<Image> image;
  /// The shelf the spoon returns to.
  Ref<Transform> parentAfterDrag;
  /// Always true: the sauce can be dragged again and again.
  bool isDraggable = true;
  /// The sauce's ingredient name.
  std::string IngredientName;
  /// The scene's hand hint, stopped and hidden by the first drag (required in every scene).
  Ref<HandTutPizzaMinigame1> HandTutImage;

  bool OnBeginDrag(PointerEventData& eventData) override;
  bool OnDrag(PointerEventData& eventData) override;
  bool OnEndDrag(PointerEventData& eventData) override;

 private:
  /// Where it lies on the shelf.
  Vector2 _shelfPosition;
};

}  // namespace ws
