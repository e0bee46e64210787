/*
 * Projects the centre of a canvas element into the world and puts this object there, at z 0.
 */
#include "ui_kit/screen_point_follower.h"

#include <algorithm>

#include "platform/media/camera.h"
#include "platform/ui/rect_transform.h"

namespace ws {

void ScreenPointFollower::Follow() {
  const RectTransform* target = Target.get();
  const Camera* camera = Camera::main();
  if (!target || !camera) return;
  const Rect r = target->worldRect();
  const Vector3 world = camera->ScreenToWorldPoint({r.center().x, r.center().y, 0});
  transform()->SetPosition({world.x, world.y, 0});
  if (!FitSize) return;
  // Orthographic size 5 on 1000 pixels gives 0.01 units per pixel, so a 50-pixel element yields
  // scale 0.25; the floors prevent a zero divisor and a zero scale.
  const float unitsPerPixel = 2 * camera->orthographicSize / static_cast<float>(std::max(1, camera->pixelHeight()));
  const float half = std::max(r.height * unitsPerPixel / 2, 1e-3f);
  transform()->SetLocalScale({half, half, 1});
}

}  // namespace ws
