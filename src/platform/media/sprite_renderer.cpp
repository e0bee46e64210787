/*
 * Works out a sprite's size in the world and the upright box around it, with the same two helpers
 * for renderers and masks. Both register with UiLayout in OnEnable and leave it in OnDisable, so
 * it lists them only while they are enabled.
 */
#include "platform/media/sprite_renderer.h"

#include <cmath>

#include "platform/media/sprite.h"
#include "platform/objects/game_object.h"
#include "platform/ui/ui_layout.h"

namespace ws {
namespace {
Vector2 SpriteWorldSize(const Sprite* s) {
  if (!s || s->pixelsPerUnit <= 0) return {};
  return s->nativeSize / s->pixelsPerUnit;
}
// A rotated rectangle's box mixes both sides: a 2×1 sprite turned by 90° has c = 0 and sn = 1,
// giving 1×2. fabs keeps mirrored, negative scales from shrinking it.
Rect WorldBounds(const Transform& t, Vector2 size) {
  Vector3 s = t.lossyScale();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  float r = t.eulerZ() * kDeg2Rad, c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  float bw = w * c + h * sn, bh = w * sn + h * c;
  Vector3 p = t.position();
  return {p.x - bw / 2, p.y - bh / 2, bw, bh};
}
}  // namespace

Vector2 SpriteRenderer::size() const { return SpriteWorldSize(sprite); }
Rect SpriteRenderer::bounds() const { return WorldBounds(*transform(), size()); }
void SpriteRenderer::OnEnable() { gameObject()->engine().Get<UiLayout>().Add(this); }
void SpriteRenderer::OnDisable() {
  if (auto* ui = gameObject()->engine().TryGet<UiLayout>()) ui->Remove(this);
}

Vector2 SpriteMask::size() const { return SpriteWorldSize(sprite); }
Rect SpriteMask::bounds() const { return WorldBounds(*transform(), size()); }
void SpriteMask::OnEnable() { gameObject()->engine().Get<UiLayout>().Add(this); }
void SpriteMask::OnDisable() {
  if (auto* ui = gameObject()->engine().TryGet<UiLayout>()) ui->Remove(this);
}

}  // namespace ws
