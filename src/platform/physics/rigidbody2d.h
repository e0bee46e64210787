// Rigidbody2D: puts its object under the 2D physics simulation (a Box2D body).
//
// The body is created when the component is enabled, at the transform's position and z
// rotation, and destroyed when it is disabled. After each fixed step a moving body writes its
// position and rotation back to the transform; a transform moved by game code between steps
// teleports the body there. The colliders on the same object are the body's shapes.
//
// Units: world units (Box2D metres), seconds, kilograms, degrees for rotations.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"

class b2Body;

namespace ws {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: applied over the next step (N). Impulse: changes the velocity at once (N·s).
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  /// Kilograms; the colliders share it whatever their sizes.
  float mass() const { return mass_; }
  void SetMass(float kg);
  /// 1 falls with the world's gravity, 0 floats.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear and angular damping (per second).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// Continuous collision against other bodies, for fast small things.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool continuous);

  /// World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// The body's position and rotation (degrees) as the simulation holds them.
  Vector2 position() const;
  float rotation() const;
  /// Kinematic bodies: moves there during the next step, pushing what is in the way.
  void MovePosition(Vector2 position);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// At a world point: also turns the body.
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  // ---- Physics bookkeeping (not for game code) ----
  b2Body* body_ = nullptr;
  int index_ = -1;
  Vector3 writtenPosition_;  // the transform's pose after the last write-back or teleport
  float writtenAngle_ = 0;
  Vector2 stepStartPosition_;  // the body's pose before the last world step
  float stepStartAngle_ = 0;
  uint64_t movedStamp_ = 0;    // the trigger pass in which the body last moved
  bool moveQueued_ = false;
  Vector2 moveTarget_;
  Vector2 pendingVelocity_;  // set before the body exists
  float pendingAngularVelocity_ = 0;
  Vector2 pendingForce_;

 private:
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;
};

}  // namespace ws
