/*
 * Projects a world point onto the screen when enabled and again in each LateUpdate, after the
 * frame's Update calls.
 */
#include "minigames/kit/pin_over_world.h"

#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace ws {

void PinOverWorld::OnEnable() { Place(); }
void PinOverWorld::LateUpdate() { Place(); }

void PinOverWorld::Place() {
  Camera* camera = SceneCamera.get();
  if (!camera) return;
  const Vector3 screen = camera->WorldToScreenPoint(Target);
  const Vector3 at = transform()->position();
  // An element already in place is left unwritten.
  if (at.x != screen.x || at.y != screen.y) transform()->SetPosition({screen.x, screen.y, at.z});
}

}  // namespace ws
