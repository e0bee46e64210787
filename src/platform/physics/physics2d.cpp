/*
 * Keeps a Box2D world and the scene's transforms in agreement. A fixed step pushes moved
 * transforms into the bodies, steps the world, writes the results back and then finds and delivers
 * trigger contacts. A registered collider has one fixture, either on its object's Rigidbody2D or
 * on a static body of its own, listed in loose_. The lists remove an entry by moving the last one
 * into its slot, so their order changes and each entry stores its own index. A movedStamp_ of
 * stepStamp_ + 1 marks something as moved for the next trigger pass.
 */
#include "platform/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d_detail.h"
#include "platform/physics/rigidbody2d.h"

namespace ws {
namespace {

using physics_detail::B;
using physics_detail::ColliderOf;
using physics_detail::kMinExtent;
using physics_detail::W;

// Slots 3 and 6 to 31 start as empty strings, which means unnamed.
struct LayerNames {
  std::string names[32];
  LayerNames() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
  }
};
// Built on first call, so the names are ready however early they are asked for; one table serves
// the whole process, not one engine.
LayerNames& Layers() {
  static LayerNames n;
  return n;
}

// Builds a Box2D shape in the body's frame; `storage` must outlive its use.
struct ShapeStorage {
  b2PolygonShape box;
  b2CircleShape circle;
  const b2Shape* Make(const ColliderShape& s) {
    if (s.type == ColliderShape::Type::Circle) {
      circle.m_p = B(s.center);
      circle.m_radius = std::max(s.radius, kMinExtent);
      return &circle;
    }
    // The floor keeps a zero size or scale from giving Box2D a degenerate polygon. The angle is 0
    // because the body carries the rotation.
    box.SetAsBox(std::max(s.halfSize.x, kMinExtent), std::max(s.halfSize.y, kMinExtent), B(s.center), 0);
    return &box;
  }
};

float MinHalfExtent(const ColliderShape& s) {
  return s.type == ColliderShape::Type::Circle ? s.radius : std::min(s.halfSize.x, s.halfSize.y);
}

// Where an object stands in the world; roots (most bodies) read their local values directly.
void ReadPose(const Component& c, Vector3& position, float& angle) {
  const Transform* t = c.gameObject()->transform();
  if (!t->parent()) {
    position = t->localPosition();
    angle = t->localEulerZ();
  } else {
    position = t->position();
    angle = t->eulerZ();
  }
}
Vector3 ReadScale(const Component& c) {
  const Transform* t = c.gameObject()->transform();
  return t->parent() ? t->lossyScale() : t->localScale();
}

}  // namespace

// ---------------------------------------------------------------- layers

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Layers().names[i] == name) return i;
  return -1;
}
std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Layers().names[layer] : std::string(); }
void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= 32) {
    Log::Error("LayerMask: layer {} is outside 0..31", layer);
    return;
  }
  Layers().names[layer] = std::string(name);
}
// Unknown names add no bit: "Water" and "UI" at their default slots 4 and 5 give 16 + 32 = 48,
// with or without a misspelt third name.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return m;
}

// ---------------------------------------------------------------- the world

// Keeps triggers out of Box2D's contact solver (the trigger pass owns them) and applies the
// layer matrix to solid contacts.
class Physics2D::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const Physics2D& p) : p_(p) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    return p_.LayersCollide(ColliderOf(a)->gameObject()->layer, ColliderOf(b)->gameObject()->layer);
  }

 private:
  const Physics2D& p_;
};

Physics2D::Physics2D(Engine& engine) : engine_(engine), filter_(std::make_unique<Filter>(*this)) {
  world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  // Box2D keeps just the raw pointer, so filter_ must stay alive for as long as the world steps.
  world_->SetContactFilter(filter_.get());
  // All 32 bits of each row are set, so every pair of layers collides until IgnoreLayerCollision
  // clears it.
  std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), ~0u);
}

Physics2D::~Physics2D() {
  // Objects are gone before the subsystems; anything still registered just forgets its body.
  for (Collider2D* c : colliders_) {
    // The Box2D objects are freed together with world_, so only the pointers are cleared here. A
    // zero serial_ also turns a later Unregister of the collider into a no-op.
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->body_ = nullptr;
    c->serial_ = 0;
  }
  for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
}

Physics2D& Physics2D::current() {
  assert(Engine::Current() && "Physics2D: no engine");
  return Engine::Current()->Get<Physics2D>();
}

Vector2 Physics2D::gravity() { return W(current().world_->GetGravity()); }
void Physics2D::SetGravity(Vector2 g) { current().world_->SetGravity(B(g)); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  Physics2D& p = current();
  // Indices wrap into 0..31 (33 becomes 1), which keeps the array access and the shifts in range.
  // Both rows are written below, so the matrix stays symmetric and the order of a pair does not
  // matter.
  a &= 31;
  b &= 31;
  if (ignore) {
    p.collisionMatrix_[a] &= ~(1u << b);
    p.collisionMatrix_[b] &= ~(1u << a);
  } else {
    p.collisionMatrix_[a] |= 1u << b;
    p.collisionMatrix_[b] |= 1u << a;
  }
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !current().LayersCollide(a, b); }

// ---------------------------------------------------------------- registration

void Physics2D::Register(Rigidbody2D& rb) {
  if (rb.body_) return;
  assert(!world_->IsLocked() && "Physics2D: bodies are created outside the world step");
  Transform* t = rb.transform();
  Vector3 p = t->position();
  float angle = t->eulerZ();
  b2BodyDef def;
  switch (rb.bodyType()) {
    case RigidbodyType2D::Dynamic: def.type = b2_dynamicBody; break;
    case RigidbodyType2D::Kinematic: def.type = b2_kinematicBody; break;
    case RigidbodyType2D::Static: def.type = b2_staticBody; break;
  }
  def.position = {p.x, p.y};
  def.angle = angle * kDeg2Rad;
  def.linearVelocity = B(rb.pendingVelocity_);
  def.angularVelocity = rb.pendingAngularVelocity_ * kDeg2Rad;
  def.gravityScale = rb.gravityScale();
  def.linearDamping = rb.drag();
  def.angularDamping = rb.angularDrag();
  def.fixedRotation = rb.freezeRotation();
  def.bullet = rb.continuous();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  // Must be set before the colliders are rebuilt below: AttachFixture joins a collider to the body
  // only if rb->body_ is non-null.
  rb.body_ = world_->CreateBody(&def);
  // Records the pose the body was created with, so the next SyncNow does not take it for a move.
  rb.writtenPosition_ = p;
  rb.writtenAngle_ = angle;
  rb.stepStartPosition_ = {p.x, p.y};
  rb.stepStartAngle_ = def.angle;
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  // Colliders of the object that were following their transform join the body.
  for (auto& comp : rb.gameObject()->components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->serial_ && c->body_ != &rb) Rebuild(*c);
  // Needed for a body without colliders as well, since then no AttachFixture has applied the mass.
  ApplyMass(rb);
  if (rb.pendingForce_ != Vector2{}) rb.body_->ApplyForceToCenter(B(rb.pendingForce_), true);
  rb.pendingVelocity_ = {};
  rb.pendingAngularVelocity_ = 0;
  rb.pendingForce_ = {};
}

void Physics2D::Unregister(Rigidbody2D& rb) {
  if (!rb.body_) return;
  assert(!world_->IsLocked() && "Physics2D: bodies are destroyed outside the world step");
  // Register starts the new body from these values, so a body that is disabled and enabled again
  // resumes its motion. The angular velocity is stored in degrees, as Register expects.
  rb.pendingVelocity_ = W(rb.body_->GetLinearVelocity());
  rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
  std::vector<Collider2D*> orphans;
  for (Collider2D* c : colliders_)
    if (c->body_ == &rb) orphans.push_back(c);
  for (Collider2D* c : orphans) {
    rb.body_->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    c->body_ = nullptr;
  }
  world_->DestroyBody(rb.body_);
  // Cleared before the orphans are attached again; otherwise AttachFixture would put them on the
  // destroyed body.
  rb.body_ = nullptr;
  // Removing A from [A, B, C] leaves [C, B] with C's index at 0. When rb is itself the last entry
  // it is written onto itself, so its index is reset only afterwards.
  bodies_[static_cast<size_t>(rb.index_)] = bodies_.back();
  bodies_.back()->index_ = rb.index_;
  bodies_.pop_back();
  rb.index_ = -1;
  // What stays enabled follows its transform from now on.
  for (Collider2D* c : orphans) AttachFixture(*c);
}

// Box2D first derives mass and inertia from the fixtures at density 1, then both are scaled to the
// configured mass. A 2 by 1 box gives mass 2; with mass() at 6, k is 3 and the inertia triples.
// Without fixtures the derived mass can be 0, and the division is skipped.
void Physics2D::ApplyMass(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.body_->ResetMassData();
  if (rb.bodyType() != RigidbodyType2D::Dynamic) return;
  b2MassData md;
  rb.body_->GetMassData(&md);
  if (md.mass > 0) {
    float k = rb.mass() / md.mass;
    md.I *= k;
  }
  md.mass = rb.mass();
  rb.body_->SetMassData(&md);
}

void Physics2D::Register(Collider2D& c) {
  if (c.serial_) return;
  c.serial_ = nextSerial_++;
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  if (c.isTrigger()) {
    c.triggerIndex_ = static_cast<int>(triggers_.size());
    triggers_.push_back(&c);
  }
  AttachFixture(c);
}

void Physics2D::Unregister(Collider2D& c) {
  if (!c.serial_) return;
  // EndContactsOf queues this collider's exits behind those already waiting; this marks where its
  // own begin.
  const size_t firstExit = deferredExits_.size();
  EndContactsOf(c);
  DetachFixture(c);
  colliders_[static_cast<size_t>(c.index_)] = colliders_.back();
  colliders_.back()->index_ = c.index_;
  colliders_.pop_back();
  c.index_ = -1;
  if (c.triggerIndex_ >= 0) {
    triggers_[static_cast<size_t>(c.triggerIndex_)] = triggers_.back();
    triggers_.back()->triggerIndex_ = c.triggerIndex_;
    triggers_.pop_back();
    c.triggerIndex_ = -1;
  }
  c.serial_ = 0;
  if (delivering_) return;  // the delivery under way sends them when it is done
  // Outside a delivery the exits go out now, while both colliders still exist. Exits that were
  // waiting before this one (there are none outside a delivery) stay where they were.
  sendingExits_.assign(deferredExits_.begin() + static_cast<std::ptrdiff_t>(firstExit), deferredExits_.end());
  deferredExits_.resize(firstExit);
  // While this is set, an Unregister made from an exit callback only queues its exits and returns,
  // so sendingExits_ is not overwritten during the walk. SendDeferredExits then picks up what was
  // queued.
  delivering_ = true;
  for (size_t i = 0; i < sendingExits_.size(); ++i) CallBoth(HookKind::Exit, *sendingExits_[i].a, *sendingExits_[i].b);
  SendDeferredExits();
  delivering_ = false;
}

void Physics2D::SendDeferredExits() {
  // Callbacks that end more contacts add to deferredExits_ while sendingExits_ is walked.
  while (!deferredExits_.empty()) {
    sendingExits_.clear();
    // The swap leaves an empty queue for the callbacks to fill and keeps the memory of both
    // vectors; the loop ends once a round adds nothing.
    sendingExits_.swap(deferredExits_);
    for (size_t i = 0; i < sendingExits_.size(); ++i) CallBoth(HookKind::Exit, *sendingExits_[i].a, *sendingExits_[i].b);
  }
  sendingExits_.clear();
}

// The trigger flag may already have changed when this runs, so triggerIndex_ tells whether the
// collider was listed as a trigger before. The fixture is then replaced by one built from the
// current settings, while the collider keeps its serial and its slot in colliders_.
void Physics2D::Rebuild(Collider2D& c) {
  if (!c.serial_) return;
  if (c.isTrigger() && c.triggerIndex_ < 0) {
    c.triggerIndex_ = static_cast<int>(triggers_.size());
    triggers_.push_back(&c);
  } else if (!c.isTrigger() && c.triggerIndex_ >= 0) {
    triggers_[static_cast<size_t>(c.triggerIndex_)] = triggers_.back();
    triggers_.back()->triggerIndex_ = c.triggerIndex_;
    triggers_.pop_back();
    c.triggerIndex_ = -1;
  }
  DetachFixture(c);
  AttachFixture(c);
}

void Physics2D::AttachFixture(Collider2D& c) {
  assert(!world_->IsLocked() && "Physics2D: colliders change outside the world step");
  Rigidbody2D* rb = c.GetComponent<Rigidbody2D>();
  b2Body* body = nullptr;
  Transform* t = c.transform();
  // A Rigidbody2D that has no body yet does not count; the collider gets its own static body and
  // moves over when Register handles the rigidbody.
  if (rb && rb->body_) {
    c.body_ = rb;
    body = rb->body_;
  } else {
    Vector3 p = t->position();
    float angle = t->eulerZ();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = angle * kDeg2Rad;
    c.ownBody_ = world_->CreateBody(&def);
    body = c.ownBody_;
    // The pose and scale the body is built with, so that the next SyncNow neither moves nor
    // rebuilds it without cause.
    c.syncedPosition_ = p;
    c.syncedAngle_ = angle;
    c.syncedScale_ = t->lossyScale();
    c.looseIndex_ = static_cast<int>(loose_.size());
    loose_.push_back(&c);
    rescaled_.reserve(loose_.capacity());  // the sync's scratch grows here, not while shapes scale
  }
  ShapeStorage storage;
  const ColliderShape shape = c.Shape();
  // Uses the same floor as ShapeStorage::Make, so the value describes the shape as built and is
  // never zero.
  c.minHalfExtent_ = std::max(MinHalfExtent(shape), kMinExtent);
  b2FixtureDef def;
  def.shape = storage.Make(shape);
  def.density = 1;
  def.friction = c.friction();
  def.restitution = c.bounciness();
  def.isSensor = c.isTrigger();
  // Leads from a Box2D fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = body->CreateFixture(&def);
  c.movedStamp_ = stepStamp_ + 1;  // a new shape is tested afresh
  c.layerSeen_ = c.gameObject()->layer;
  if (c.body_) {
    c.body_->movedStamp_ = stepStamp_ + 1;
    // Box2D recalculates the body's mass from density when a fixture is added, so the configured
    // mass has to be put back.
    ApplyMass(*c.body_);
  }
}

void Physics2D::DetachFixture(Collider2D& c) {
  assert(!world_->IsLocked() && "Physics2D: colliders change outside the world step");
  if (c.fixture_) {
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
  }
  if (c.body_) {
    // Destroying the fixture changed the mass too; body_ is still needed for this and is cleared
    // after it.
    ApplyMass(*c.body_);
    c.body_ = nullptr;
  }
  // Having a body of its own and being listed in loose_ go together, so both end here.
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    loose_[static_cast<size_t>(c.looseIndex_)] = loose_.back();
    loose_.back()->looseIndex_ = c.looseIndex_;
    loose_.pop_back();
    c.looseIndex_ = -1;
  }
}

// ---------------------------------------------------------------- transforms

void Physics2D::SyncTransforms() { current().SyncNow(); }

void Physics2D::SyncNow() {
  for (Rigidbody2D* rb : bodies_) {
    Vector3 p;
    float angle;
    ReadPose(*rb, p, angle);
    // The written pose is the last one that physics and the transform agreed on, so a difference
    // means that something else moved the object. The test is exact; even a tiny move teleports
    // the body and wakes it.
    if (p.x != rb->writtenPosition_.x || p.y != rb->writtenPosition_.y || angle != rb->writtenAngle_) {
      rb->body_->SetTransform({p.x, p.y}, angle * kDeg2Rad);
      rb->body_->SetAwake(true);
      rb->movedStamp_ = stepStamp_ + 1;
    }
    // Stored without a move as well, because a change of z alone is not detected above, and
    // FixedStep writes this z back with the new x and y.
    rb->writtenPosition_ = p;
    rb->writtenAngle_ = angle;
  }
  // Shapes whose scale changed are rebuilt after the walk (a rebuild may reorder the list); the
  // list is kept, so a shape growing every frame costs no allocation.
  rescaled_.clear();
  for (Collider2D* c : loose_) {
    if (ReadScale(*c) != c->syncedScale_) {
      // Rebuild reads the pose afresh, so a shape that was scaled and moved needs no SyncLoose.
      rescaled_.push_back(c);
      continue;
    }
    SyncLoose(*c, !c->isTrigger());
  }
  for (Collider2D* c : rescaled_) Rebuild(*c);
}

void Physics2D::SyncLoose(Collider2D& c, bool wake) {
  Vector3 p;
  float angle;
  ReadPose(c, p, angle);
  // Unmoved shapes stop here, which keeps the cost low for scenery that stands still.
  if (p.x == c.syncedPosition_.x && p.y == c.syncedPosition_.y && angle == c.syncedAngle_) return;
  c.ownBody_->SetTransform({p.x, p.y}, angle * kDeg2Rad);
  c.syncedPosition_ = p;
  c.syncedAngle_ = angle;
  c.movedStamp_ = stepStamp_ + 1;
  if (!wake) return;
  // A solid shape moved into sleeping bodies must wake them, or they would never notice.
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  // The box is read after SetTransform and so covers the new place. Boxes are compared, not exact
  // shapes, so a body close by may be woken without being touched. Boxes and circles have a single
  // child, hence index 0.
  world_->QueryAABB(&waker, c.fixture_->GetAABB(0));
}

// ---------------------------------------------------------------- the step

void Physics2D::FixedStep(float dt) {
  SyncNow();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    rb->stepStartPosition_ = W(b->GetPosition());
    rb->stepStartAngle_ = b->GetAngle();
    // The velocity that covers the whole distance in this one step: 0.1 units at a dt of 0.02
    // gives 5 units per second. The division needs dt > 0.
    if (rb->moveQueued_ && dt > 0) b->SetLinearVelocity(B((rb->moveTarget_ - rb->stepStartPosition_) / dt));
  }

  world_->Step(dt, velocityIterations, positionIterations);

  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->moveQueued_) {
      rb->moveQueued_ = false;
      // The velocity served that one step only; left in place, the body would glide on past its
      // target.
      b->SetLinearVelocity({0, 0});
    }
    if (b->GetType() == b2_staticBody) continue;
    b2Vec2 p = b->GetPosition();
    float angle = b->GetAngle();
    // A body that did not move, such as a sleeping one, leaves its transform untouched and is not
    // stamped for the trigger pass.
    if (p.x == rb->stepStartPosition_.x && p.y == rb->stepStartPosition_.y && angle == rb->stepStartAngle_) continue;
    rb->movedStamp_ = stepStamp_ + 1;
    Transform* t = rb->transform();
    // Physics knows no z, so the one last read from the transform is kept.
    t->SetPosition({p.x, p.y, rb->writtenPosition_.z});
    if (!rb->freezeRotation()) t->SetEulerZ(angle * kRad2Deg);
    // SyncNow compares exactly with what ReadPose returns. Under a parent, world values are
    // composed from local ones and may differ by rounding from those just set, so they are read
    // back; storing p directly could look like a move at every step.
    if (t->parent()) {
      rb->writtenPosition_ = t->position();
      rb->writtenAngle_ = t->eulerZ();
    } else {
      rb->writtenPosition_ = {p.x, p.y, rb->writtenPosition_.z};
      rb->writtenAngle_ = t->localEulerZ();
    }
  }

  // Runs after the write-back, so callbacks see the transforms where the step left them. The world
  // is no longer locked either, so a callback may enable, disable or change colliders without
  // hitting the asserts above.
  DetectTriggers();
  Deliver();
}

}  // namespace ws
