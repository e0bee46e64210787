// 2D colliders: boxes and circles in the plane z = the transform's z.
//
// A collider on an object with an enabled Rigidbody2D is part of that body and moves with it;
// any other collider follows its own transform (position, z rotation and scale), read at each
// fixed step and before each query. Only colliders on the same object join a body.
//
// Geometry is in world units: the size, radius and offset are scaled by the transform's
// lossy scale. Changing a setter takes effect at once.
#pragma once

#include <cstdint>

#include "platform/base/math.h"
#include "platform/objects/component.h"

class b2Body;
class b2Fixture;

namespace ws {

class Rigidbody2D;
class Physics2D;

/// An axis-aligned box in world units.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< half the size
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(Vector3 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
};

/// The shape of a collider in its body's frame, for the physics wrapper.
struct ColliderShape {
  enum class Type : uint8_t { Box, Circle } type = Type::Box;
  Vector2 center;    ///< world units, relative to the object, unrotated
  Vector2 halfSize;  ///< box
  float radius = 0;  ///< circle
};

class Collider2D : public Component {
 public:
  /// A trigger reports contacts (OnTriggerEnter2D / Stay2D / Exit2D) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Shift of the shape from the object's origin, before scaling.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  /// Surface: friction (0 slides) and bounciness (1 keeps all speed).
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  void SetMaterial(float friction, float bounciness);

  /// The world box around the shape as the transform places it now.
  Bounds bounds() const;
  /// Whether the world point lies inside the shape as the transform places it now.
  bool OverlapPoint(Vector2 point) const;
  /// The body this collider belongs to (null when it follows its transform).
  Rigidbody2D* attachedRigidbody() const { return body_; }
  /// Whether a trigger contact between the two is current.
  bool IsTouching(const Collider2D& other) const;

  /// The shape in the object's frame, scaled (world units).
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // ---- Physics bookkeeping (not for game code) ----
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;   // the static body of a collider that follows its transform
  Rigidbody2D* body_ = nullptr;
  uint32_t serial_ = 0;         // registration order; 0 while not registered
  int index_ = -1;              // slot in Physics2D's list
  int triggerIndex_ = -1;
  int looseIndex_ = -1;
  Vector3 syncedPosition_;      // the pose its own body was given last
  float syncedAngle_ = 0;
  Vector3 syncedScale_{1, 1, 1};
  uint64_t movedStamp_ = 0;     // the trigger pass in which its own body last moved
  float minHalfExtent_ = 0;     // of the shape as built, for the sweep of fast bodies
  int layerSeen_ = 0;           // the object's layer at the last trigger pass, and whether it
  uint64_t layerStamp_ = 0;     // had changed then (a change counts as a move)
  bool layerChanged_ = false;

 protected:
  void Changed();
  Vector2 ScaledOffset() const;

 private:
  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  ColliderShape Shape() const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace ws
