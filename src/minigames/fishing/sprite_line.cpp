/*
 * Lays one sprite between two stored end points; moving either end recomputes place, angle and
 * scale from both.
 */
#include "minigames/fishing/sprite_line.h"

#include <cmath>

#include "platform/media/sprite_renderer.h"
#include "platform/objects/game_object.h"

namespace ws {

void SpriteLine::Awake() { renderer_ = GetComponent<SpriteRenderer>(); }

void SpriteLine::SetPosition(int index, Vector3 p) {
  points_[index == 0 ? 0 : 1] = p;
  Apply();
}

void SpriteLine::Apply() {
  const Vector3 a = points_[0], b = points_[1];
  const Vector2 d{b.x - a.x, b.y - a.y};
  const Vector2 size = renderer_ ? renderer_->size() : Vector2{1, 1};
  Transform* t = transform();
  t->SetPosition((a + b) * 0.5f);
  t->SetEulerZ(std::atan2(d.y, d.x) * kRad2Deg);
  // Dividing by the sprite's own size turns world lengths into scale: a 6 unit line on a 2 unit
  // sprite gets x scale 3. A changed width shows at the next SetPosition.
  t->SetLocalScale({size.x > 0 ? d.magnitude() / size.x : 0, size.y > 0 ? width / size.y : 0, 1});
}

}  // namespace ws
