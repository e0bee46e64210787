/*
 * Lifts shown wish bubbles clear of each other. Bubbles enter and leave the shared list as they
 * are enabled and disabled. The first LateUpdate of a frame places the whole list, and later calls
 * in that frame return at once. Lifts are kept in world units and converted to the parent's local
 * units when the position is written.
 */
#include "customers/wish_bubble_spacing.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"

namespace ws {

void WishBubbleSpacing::OnEnable() {
  shown_.push_back(this);
  _lift = _target = 0;
}

void WishBubbleSpacing::OnDisable() {
  // Resolve dereferences each entry, so a disabled bubble must leave the list.
  std::erase(shown_, this);
  transform()->SetLocalPosition({BaseOffset.x, BaseOffset.y, 0});
}

Vector2 WishBubbleSpacing::BaseWorld() const {
  const Transform* parent = transform()->parent();
  if (!parent) return BaseOffset;
  const Vector3 s = parent->lossyScale();
  return parent->position().xy() + Vector2{BaseOffset.x * s.x, BaseOffset.y * s.y};
}

Vector2 WishBubbleSpacing::WorldSize() const {
  const Transform* parent = transform()->parent();
  const Vector3 s = parent ? parent->lossyScale() : Vector3{1, 1, 1};
  return {Size.x * std::fabs(s.x), Size.y * std::fabs(s.y)};
}

void WishBubbleSpacing::Resolve(float dt) {
  std::vector<WishBubbleSpacing*>& order = shown_;  // sorted where it stands: no copy per frame
  // Sorts by the height without lift, so a bubble's own rise does not change its rank.
  std::sort(order.begin(), order.end(), [](const WishBubbleSpacing* a, const WishBubbleSpacing* b) {
    return a->BaseWorld().y < b->BaseWorld().y;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    WishBubbleSpacing& me = *order[i];
    const Vector2 at = me.BaseWorld();
    const Vector2 size = me.WorldSize();
    me._target = 0;
    // Rise above every lower bubble it meets; one pass from the bottom settles a stack.
    for (size_t j = 0; j < i; ++j) {
      const WishBubbleSpacing& below = *order[j];
      const Vector2 other = below.BaseWorld() + Vector2{0, below._target};
      // With bubbles 1.3 high, a lower one at 2 and this one at 2.5, needed is 2 + 1.3 - 2.5 =
      // 0.8, which puts this one at 3.3, just on top.
      const float needed = other.y + size.y - at.y;
      if (std::fabs(other.x - at.x) < size.x && at.y + me._target < other.y + size.y && needed > me._target)
        me._target = needed;
    }
  }
  // Closes a fifth of the remaining gap per frame at 60 frames a second; the cap at 1 keeps a long
  // frame from overshooting.
  const float t = std::min(1.0f, 12.0f * dt);
  for (WishBubbleSpacing* b : order) {
    b->_lift += (b->_target - b->_lift) * t;
    const Transform* parent = b->transform()->parent();
    // The floor avoids a division by zero under a parent scaled flat.
    const float scale = parent ? std::max(1e-4f, std::fabs(parent->lossyScale().y)) : 1;
    b->transform()->SetLocalPosition({b->BaseOffset.x, b->BaseOffset.y + b->_lift / scale, 0});
  }
}

void WishBubbleSpacing::LateUpdate() {
  const uint64_t frame = gameObject()->engine().time().frameCount;
  if (frame == resolvedFrame_) return;
  resolvedFrame_ = frame;
  Resolve(Time::deltaTime());
}

}  // namespace ws
