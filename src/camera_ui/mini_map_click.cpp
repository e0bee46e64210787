/*
 * Maps the press point from the picture to the minimap camera's pixels, then casts a ray from
 * there to find a collider to log. The click counts as handled on each path, even when nothing can
 * be mapped or hit.
 */
#include "camera_ui/mini_map_click.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace ws {

bool MiniMapClick::OnPointerClick(PointerEventData& e) {
  RectTransform* rt = GetRectTransform(gameObject());
  Camera* cam = miniMapCam.get();
  if (!rt || !cam) return true;
  // The press point in the picture's own rectangle; a degenerate (zero-scale) picture maps nothing.
  Vector2 local;
  if (!Affine2::WorldOf(*rt).ApplyInverse(e.pressPosition, local)) return true;
  const Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return true;
  // The rectangle's origin is subtracted because it need not be zero: with x = -100 and width 200,
  // a local x of 50 gives u = 0.75, which is pixel 384 of a 512-pixel-wide camera.
  const float u = std::max(0.0f, (local.x - r.x) / r.width);
  const float v = std::max(0.0f, (local.y - r.y) / r.height);
  const Vector3 screen{u * static_cast<float>(cam->pixelWidth()), v * static_cast<float>(cam->pixelHeight()), 0};
  if (!gameObject()->engine().TryGet<Physics2D>()) return true;
  RaycastHit2D hit = Physics2D::GetRayIntersection(cam->ScreenPointToRay(screen));
  if (hit) Log::Info("miniMapHit: {}", hit.collider->gameObject()->name);
  return true;
}

}  // namespace ws
