/*
 * Each time it is enabled, moves its object once to the world point behind an element's centre; it
 * does not follow later moves.
 */
#include "minigames/kit/pin_over_interface.h"

#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void PinOverInterface::OnEnable() {
  RectTransform* target = Target.get();
  Camera* camera = SceneCamera.get();
  if (!target || !camera) return;
  const Vector2 at = target->worldRect().center();
  const Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
  // Keeps the object's own depth.
  transform()->SetPosition({world.x, world.y, transform()->position().z});
}

}  // namespace ws
