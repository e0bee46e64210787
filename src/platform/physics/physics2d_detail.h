// Small helpers shared by the physics wrapper's sources; not for game code.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>

#include "platform/base/math.h"

namespace ws {

class Collider2D;

namespace physics_detail {

inline constexpr float kMinExtent = 0.0005f;  // Box2D needs shapes with an area

inline b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
inline Vector2 W(b2Vec2 v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace physics_detail
}  // namespace ws
