#include "minigames/pizza_assembly/shelf_spot.h"

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/rect_transform.h"

namespace ws {

// The spot's name label is a child too, and keeps its own place.
void ShelfSpot::LateUpdate() {
  for (Transform* child : transform()->children())
    if (RectTransform* rt = GetRectTransform(child->gameObject()); rt && child->gameObject()->name != "Name")
      if (rt->anchoredPosition() != Vector2{}) rt->SetAnchoredPosition({});
}

}  // namespace ws
