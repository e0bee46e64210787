/*
 * Each frame brings both ends of the line into world coordinates on the z = 0 plane and hands them
 * to the SpriteLine on the same object; without one, Update does nothing.
 */
#include "minigames/fishing/grabbbling.h"

#include "minigames/fishing/sprite_line.h"
#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ws {

namespace {
Vector3 WorldPoint(const GameObject& object) {
  Vector3 p = object.transform()->position();
  const RectTransform* rt = GetRectTransform(&object);
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (canvas && canvas->isScreenSpace()) {
    const Camera* camera = canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
    // Without a camera the canvas position passes through unconverted.
    if (camera) p = camera->ScreenToWorldPoint({p.x, p.y, 0});
  }
  return {p.x, p.y, 0};
}
}  // namespace

void Grabbbling::Awake() { _lineRenderer = GetComponent<SpriteLine>(); }

void Grabbbling::Update() {
  if (!_lineRenderer) return;
  // An end whose object is gone is skipped, while the other still follows.
  if (const GameObject* tip = gunTip.get()) _lineRenderer->SetPosition(0, WorldPoint(*tip));
  if (const GameObject* hook = Target.get()) _lineRenderer->SetPosition(1, WorldPoint(*hook));
}

}  // namespace ws
