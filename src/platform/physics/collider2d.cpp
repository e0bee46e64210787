/*
 * Turns collider settings and the object's transform into world geometry and passes changes on to
 * Physics2D. The setters end in Changed, which has the fixture of a registered collider rebuilt.
 * Shape gives the scaled but unrotated shape in the object's frame; bounds and OverlapPoint add
 * rotation and position themselves from the current transform, so they do not depend on the last
 * physics sync.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics/physics2d.h"

namespace ws {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  Changed();
}
void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  Changed();
}
void Collider2D::SetMaterial(float friction, float bounciness) {
  friction_ = friction;
  bounciness_ = bounciness;
  Changed();
}
void Collider2D::Changed() {
  // Before registration serial_ is 0 and the new value is merely stored; AttachFixture reads it
  // when the collider registers.
  if (serial_) gameObject()->engine().Get<Physics2D>().Rebuild(*this);
}
// The sign of the scale is kept, so a mirrored object mirrors its offset (1 at scale -2 gives -2),
// while the sizes in Shape use absolute values.
Vector2 Collider2D::ScaledOffset() const {
  Vector3 s = transform()->lossyScale();
  return {offset_.x * s.x, offset_.y * s.y};
}

Bounds Collider2D::bounds() const {
  ColliderShape s = Shape();
  Vector3 p = transform()->position();
  float angle = transform()->eulerZ();
  Vector2 c = Vector2(p.x, p.y) + Rotate(s.center, angle);
  Vector2 e;
  if (s.type == ColliderShape::Type::Circle) {
    e = {s.radius, s.radius};
  } else {
    float r = angle * kDeg2Rad, cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    // Each half side adds its projection on the axis: a half size of (2, 1) gives (1, 2) at 90
    // degrees and about (2.12, 2.12) at 45.
    e = {cs * s.halfSize.x + sn * s.halfSize.y, sn * s.halfSize.x + cs * s.halfSize.y};
  }
  return {{c.x, c.y, p.z}, {e.x, e.y, 0}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  ColliderShape s = Shape();
  Vector3 p = transform()->position();
  // Turns the point back into the unrotated frame, where s.center is given; the centre must
  // therefore be subtracted after the rotation.
  Vector2 d = Rotate(point - Vector2(p.x, p.y), -transform()->eulerZ()) - s.center;
  if (s.type == ColliderShape::Type::Circle) return d.sqrMagnitude() <= s.radius * s.radius;
  return std::fabs(d.x) <= s.halfSize.x && std::fabs(d.y) <= s.halfSize.y;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  Physics2D* p = gameObject()->engine().TryGet<Physics2D>();
  return p && p->Touching(*this, other);
}

void Collider2D::OnEnable() { gameObject()->engine().Get<Physics2D>().Register(*this); }
void Collider2D::OnDisable() {
  if (Physics2D* p = gameObject()->engine().TryGet<Physics2D>()) p->Unregister(*this);
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  Changed();
}
ColliderShape BoxCollider2D::Shape() const {
  Vector3 s = transform()->lossyScale();
  ColliderShape shape;
  shape.type = ColliderShape::Type::Box;
  shape.center = ScaledOffset();
  shape.halfSize = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f};
  return shape;
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  Changed();
}
ColliderShape CircleCollider2D::Shape() const {
  Vector3 s = transform()->lossyScale();
  ColliderShape shape;
  shape.type = ColliderShape::Type::Circle;
  shape.center = ScaledOffset();
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale (2,
  // 3) becomes 1.5.
  shape.radius = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
  return shape;
}

}  // namespace ws
