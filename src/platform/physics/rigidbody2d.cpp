/*
 * Stores a body's settings on the component and passes them to its Box2D body while one exists.
 * Before Physics2D has registered the component, and after it is disabled, body_ is null: settings
 * then wait in their fields, and velocities and forces gather in the pending fields until
 * Physics2D::Register builds the next body from them. Angles are degrees on this side and radians
 * on the Box2D side.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/physics2d.h"

namespace ws {
namespace {
// A value outside the enum ends up as dynamic. Physics2D::Register has its own switch over the
// same types, so a new type has to be added in both places.
b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // Stored before ApplyMass runs, because ApplyMass reads bodyType() to decide whether the mass
  // matters.
  type_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  // Box2D recomputes the mass from the fixtures' densities when the type changes, so the chosen
  // mass has to be put back.
  gameObject()->engine().Get<Physics2D>().ApplyMass(*this);
}
void Rigidbody2D::SetMass(float kg) {
  // Zero, negative and NaN masses become a tiny positive one, which keeps the division by mass_ in
  // AddForce finite.
  mass_ = kg > 0 ? kg : 0.0001f;
  if (body_) gameObject()->engine().Get<Physics2D>().ApplyMass(*this);
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}
void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}
void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
}
void Rigidbody2D::SetContinuous(bool continuous) {
  continuous_ = continuous;
  if (body_) body_->SetBullet(continuous);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  body_->SetLinearVelocity({v.x, v.y});
}
float Rigidbody2D::angularVelocity() const {
  // The pending value is already in degrees; only the body's own value needs converting.
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!body_) {
    pendingAngularVelocity_ = degreesPerSecond;
    return;
  }
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return transform()->position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform()->eulerZ(); }

void Rigidbody2D::MovePosition(Vector2 p) {
  // Only notes the request; a second call before the next step replaces the first target.
  // Physics2D::FixedStep turns it into a velocity and clears the flag after the step.
  moveQueued_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
  if (!body_) {
    // An impulse becomes a velocity change at the mass held now: 10 N·s on 2 kg adds 5 units per
    // second, and a later SetMass does not rescale it. Plain forces are summed, and Register
    // applies them once to the new body.
    if (mode == ForceMode2D::Impulse && type_ == RigidbodyType2D::Dynamic)
      pendingVelocity_ += f / mass_;
    else
      pendingForce_ += f;
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
  else
    body_->ApplyForceToCenter({f.x, f.y}, true);
}
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p, ForceMode2D mode) {
  if (!body_) {
    AddForce(f, mode);
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse({f.x, f.y}, {p.x, p.y}, true);
  else
    body_->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// Without a body this is false, so IsAwake() then reports true.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::OnEnable() { gameObject()->engine().Get<Physics2D>().Register(*this); }
void Rigidbody2D::OnDisable() {
  // Unlike OnEnable, this accepts that the engine has no Physics2D to give.
  if (Physics2D* p = gameObject()->engine().TryGet<Physics2D>()) p->Unregister(*this);
}

}  // namespace ws
