/*
 * Runs the Box2D world and adds trigger detection, layer names and scene queries to it. FixedStep
 * pulls transforms changed by game code into the bodies, steps the world, writes moved bodies
 * back, then finds overlapping trigger pairs and sends their callbacks. A collider sits on its
 * rigidbody's body or on a static body of its own. stepStamp_ ties this together: movement is
 * marked with the number of the coming trigger pass, and a contact not stamped in that pass has
 * ended. Bodies and fixtures may change only outside the world step.
 */
#include "platform/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/collider2d.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/rigidbody2d.h"
#include "platform/transform.h"

namespace ws {
namespace {

constexpr float kMinExtent = 0.0005f;  // Box2D needs shapes with an area
constexpr float kFarAway = 1e4f;        // how far an unbounded ray is traced
// Bounds the cost of SweptOverlap for one pair, however far a body travelled.
constexpr int kMaxSweepSamples = 16;

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 W(b2Vec2 v) { return {v.x, v.y}; }
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
// Orders the two serials so that a pair has one key whichever side is asked first: 7 and 3 both
// ways give (3 << 32) | 7. Two different serials never give 0, which PairTable uses to mark a free
// entry.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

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
// Built on first use, so layer names work even before a Physics2D exists.
LayerNames& Layers() {
  static LayerNames n;
  return n;
}

float MinHalfExtent(const ColliderShape& s) {
  return s.type == ColliderShape::Type::Circle ? s.radius : std::min(s.halfSize.x, s.halfSize.y);
}

// Builds a Box2D shape in the body's frame; `storage` must outlive its use.
struct ShapeStorage {
  b2PolygonShape box;
  b2CircleShape circle;
  // Sizes are raised to kMinExtent so that a collider scaled to nothing still gives Box2D a valid
  // shape. The returned pointer refers to a member, and the next call with the same shape type
  // overwrites it.
  const b2Shape* Make(const ColliderShape& s) {
    if (s.type == ColliderShape::Type::Circle) {
      circle.m_p = B(s.center);
      circle.m_radius = std::max(s.radius, kMinExtent);
      return &circle;
    }
    box.SetAsBox(std::max(s.halfSize.x, kMinExtent), std::max(s.halfSize.y, kMinExtent), B(s.center), 0);
    return &box;
  }
};

// Whether two fixtures' shapes touch, through Box2D's manifold routines for the shapes we
// build (much quicker than the general distance test), with its skin as in its own contacts.
bool ShapesTouch(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  b2Manifold m;
  const bool circleA = a->GetType() == b2Shape::e_circle, circleB = b->GetType() == b2Shape::e_circle;
  const bool polyA = a->GetType() == b2Shape::e_polygon, polyB = b->GetType() == b2Shape::e_polygon;
  if (circleA && circleB) {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
  } else if (polyA && circleB) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
  } else if (circleA && polyB) {
    // Box2D's routine takes the polygon first, so shapes and transforms are swapped together. Only
    // the number of contact points is read afterwards, so the reversed normal does not matter.
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b), xb, static_cast<const b2CircleShape*>(a), xa);
  } else if (polyA && polyB) {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2PolygonShape*>(b), xb);
  } else {
    return b2TestOverlap(a, 0, b, 0, xa, xb);
  }
  return m.pointCount > 0;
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

b2Transform Lerp(const b2Transform& a, const b2Transform& b, float t) {
  b2Transform x;
  x.p = a.p + t * (b.p - a.p);
  float aa = a.q.GetAngle(), ab = b.q.GetAngle();
  x.q.Set(aa + t * (ab - aa));
  return x;
}

}  // namespace

// ---------------------------------------------------------------- layers

int LayerMask::NameToLayer(std::string_view name) {
  // Layers without a name hold an empty string, so an empty query would otherwise match the first
  // of them.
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
// Names that match no layer are skipped without a message. With the initial names, "Water" and
// "UI" give (1 << 4) | (1 << 5) = 48.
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
    // A pair refused here gets no Box2D contact, so sensors cost the solver nothing, and TestPair
    // applies the layer matrix to them instead.
    if (a->IsSensor() || b->IsSensor()) return false;
    return p_.LayersCollide(ColliderOf(a)->gameObject()->layer, ColliderOf(b)->gameObject()->layer);
  }

 private:
  const Physics2D& p_;
};

// The filter only stores the reference to this object, so passing it during construction is fine.
// The world keeps a plain pointer to the filter, which must therefore stay alive as long as the
// world steps.
Physics2D::Physics2D(Engine& engine) : engine_(engine), filter_(std::make_unique<Filter>(*this)) {
  world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  world_->SetContactFilter(filter_.get());
  // All bits set: at first every layer collides with every other.
  std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), ~0u);
}

Physics2D::~Physics2D() {
  // Objects are gone before the subsystems; anything still registered just forgets its body.
  for (Collider2D* c : colliders_) {
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->body_ = nullptr;
    // A zero serial means "not registered", so a later Unregister of this collider returns at once
    // and does not touch the dead world.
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
  // Wraps the layer into 0..31, which keeps the shifts below defined; 33 is treated as layer 1.
  a &= 31;
  b &= 31;
  if (ignore) {
    // Both rows are written so that the matrix stays symmetric and LayersCollide need not care
    // about the order of its arguments.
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
  rb.body_ = world_->CreateBody(&def);
  // Recording the pose as already written stops the next SyncNow from taking it for a teleport.
  // The step start pose is set as well, so SweptOverlap does not sweep from a stale place.
  rb.writtenPosition_ = p;
  rb.writtenAngle_ = angle;
  rb.stepStartPosition_ = {p.x, p.y};
  rb.stepStartAngle_ = def.angle;
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  // Colliders of the object that were following their transform join the body.
  for (auto& comp : rb.gameObject()->components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->serial_ && c->body_ != &rb) Rebuild(*c);
  // AttachFixture also applies the mass, but a body without colliders never gets there.
  ApplyMass(rb);
  if (rb.pendingForce_ != Vector2{}) rb.body_->ApplyForceToCenter(B(rb.pendingForce_), true);
  // Cleared because the body holds these values now; otherwise a later registration would apply
  // the force a second time.
  rb.pendingVelocity_ = {};
  rb.pendingAngularVelocity_ = 0;
  rb.pendingForce_ = {};
}

// Destroys the body but keeps its motion in the pending fields, so enabling the component again
// resumes at the same velocity. Its colliders stay registered, with their serials and trigger
// contacts, and move to static bodies of their own.
void Physics2D::Unregister(Rigidbody2D& rb) {
  if (!rb.body_) return;
  assert(!world_->IsLocked() && "Physics2D: bodies are destroyed outside the world step");
  rb.pendingVelocity_ = W(rb.body_->GetLinearVelocity());
  rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
  std::vector<Collider2D*> orphans;
  for (Collider2D* c : colliders_)
    if (c->body_ == &rb) orphans.push_back(c);
  for (Collider2D* c : orphans) {
    // Destroying the body would free its fixtures too and leave fixture_ dangling, so each fixture
    // is removed and cleared first.
    rb.body_->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    c->body_ = nullptr;
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  // Constant-time removal: the last body takes the freed place. With [A, B, C], removing A leaves
  // [C, B] and C's index becomes 0. If rb is itself the last, these lines write its own index, so
  // the reset to -1 has to come after them.
  bodies_[static_cast<size_t>(rb.index_)] = bodies_.back();
  bodies_.back()->index_ = rb.index_;
  bodies_.pop_back();
  rb.index_ = -1;
  // What stays enabled follows its transform from now on.
  for (Collider2D* c : orphans) AttachFixture(*c);
}

// Gives the body the component's mass while keeping the centre and the distribution that its
// shapes imply. Fixtures have density 1, so a 2 by 1 box weighs 2 at first; for a mass of 6, k is
// 3 and the rotational inertia is tripled too. It must run again after any change to the fixtures,
// since Box2D then recomputes the mass from density.
void Physics2D::ApplyMass(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Starts again from the densities, so that repeated calls do not scale an already scaled
  // inertia.
  rb.body_->ResetMassData();
  if (rb.bodyType() != RigidbodyType2D::Dynamic) return;
  b2MassData md;
  rb.body_->GetMassData(&md);
  // A body without fixtures can have no mass to scale from, and the division would fail.
  if (md.mass > 0) {
    float k = rb.mass() / md.mass;
    md.I *= k;
  }
  md.mass = rb.mass();
  rb.body_->SetMassData(&md);
}

void Physics2D::Register(Collider2D& c) {
  if (c.serial_) return;
  // The serial identifies the collider in pair keys and breaks ties between equal depths, where
  // the later registration counts as nearer. Registering again after an Unregister gives a new
  // serial.
  c.serial_ = nextSerial_++;
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  if (c.isTrigger()) {
    c.triggerIndex_ = static_cast<int>(triggers_.size());
    triggers_.push_back(&c);
  }
  AttachFixture(c);
}

// Ends the collider's contacts, removes it from the lists and sends the exit callbacks. The
// callbacks come last so that they find the lists consistent and may themselves unregister other
// colliders.
void Physics2D::Unregister(Collider2D& c) {
  if (!c.serial_) return;
  // Remembers where this collider's exits begin, so that only those are taken out below.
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
  // Outside a delivery the exits go out now, while both colliders still exist.
  std::vector<PendingCall> exits(deferredExits_.begin() + static_cast<std::ptrdiff_t>(firstExit), deferredExits_.end());
  // The exits are copied out and the list is cut before any callback runs, because a callback that
  // unregisters a collider appends to deferredExits_ and would invalidate the iteration.
  deferredExits_.resize(firstExit);
  // While the flag is set, a nested Unregister only queues its exits. The loop below drains them
  // in rounds until a round queues nothing more, which avoids recursion.
  delivering_ = true;
  for (auto& e : exits) CallBoth(HookKind::Exit, *e.a, *e.b);
  delivering_ = false;
  while (!deferredExits_.empty()) {
    auto more = std::move(deferredExits_);
    deferredExits_.clear();
    delivering_ = true;
    for (auto& e : more) CallBoth(HookKind::Exit, *e.a, *e.b);
    delivering_ = false;
  }
}

// Replaces the fixture after a change of shape, scale, trigger flag or body. The serial and the
// recorded contacts survive, so a trigger pair that still overlaps afterwards gets no extra exit
// and enter. A pair that no longer overlaps is dropped by the next pass.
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
  // A rigidbody component that is not enabled has no body yet, and the collider then counts as
  // loose. Loose colliders get a static body each, and SyncNow keeps it at the transform's pose.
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
    c.syncedPosition_ = p;
    c.syncedAngle_ = angle;
    c.syncedScale_ = t->lossyScale();
    c.looseIndex_ = static_cast<int>(loose_.size());
    loose_.push_back(&c);
  }
  // CreateFixture clones the shape, so storage that ends with this function is enough.
  ShapeStorage storage;
  const ColliderShape shape = c.Shape();
  // The lower bound keeps the sample distance in SweptOverlap above zero.
  c.minHalfExtent_ = std::max(MinHalfExtent(shape), kMinExtent);
  b2FixtureDef def;
  def.shape = storage.Make(shape);
  def.density = 1;
  def.friction = c.friction();
  def.restitution = c.bounciness();
  def.isSensor = c.isTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = body->CreateFixture(&def);
  c.movedStamp_ = stepStamp_ + 1;  // a new shape is tested afresh
  c.layerSeen_ = c.gameObject()->layer;
  if (c.body_) {
    // Moved() reads the rigidbody's stamp instead of the collider's when there is one, so that
    // stamp needs the mark too. As a result the body's other colliders are tested again as well.
    c.body_->movedStamp_ = stepStamp_ + 1;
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
    // Runs after the fixture is gone, so the inertia comes from the remaining shapes, and before
    // body_ is cleared, which still names the body here.
    ApplyMass(*c.body_);
    c.body_ = nullptr;
  }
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

// Moves bodies and loose colliders to where game code has put their transforms. A rigidbody's pose
// is compared with the one last written back, so the simulation's own movement is not mistaken for
// a teleport.
void Physics2D::SyncNow() {
  for (Rigidbody2D* rb : bodies_) {
    Vector3 p;
    float angle;
    ReadPose(*rb, p, angle);
    // The comparison is exact on purpose: an untouched transform gives back the very values that
    // were recorded. Depth is left out because it does not concern the 2D body.
    if (p.x != rb->writtenPosition_.x || p.y != rb->writtenPosition_.y || angle != rb->writtenAngle_) {
      rb->body_->SetTransform({p.x, p.y}, angle * kDeg2Rad);
      rb->body_->SetAwake(true);
      rb->movedStamp_ = stepStamp_ + 1;
    }
    // Recorded even when nothing moved, since a change of z alone has to survive the next
    // write-back in FixedStep.
    rb->writtenPosition_ = p;
    rb->writtenAngle_ = angle;
  }
  // Shapes whose scale changed are rebuilt after the walk (a rebuild may reorder the list).
  std::vector<Collider2D*> rescaled;
  for (Collider2D* c : loose_) {
    if (ReadScale(*c) != c->syncedScale_) {
      rescaled.push_back(c);
      continue;
    }
    // Triggers push nothing, so moving one need not wake the bodies around it.
    SyncLoose(*c, !c->isTrigger());
  }
  for (Collider2D* c : rescaled) Rebuild(*c);
}

void Physics2D::SyncLoose(Collider2D& c, bool wake) {
  Vector3 p;
  float angle;
  ReadPose(c, p, angle);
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
  world_->QueryAABB(&waker, c.fixture_->GetAABB(0));
}

// ---------------------------------------------------------------- the step

void Physics2D::FixedStep(float dt) {
  SyncNow();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    rb->stepStartPosition_ = W(b->GetPosition());
    rb->stepStartAngle_ = b->GetAngle();
    // The velocity that covers the distance in exactly one step: 0.1 units at dt 0.02 gives 5
    // units per second. Moving by velocity rather than by teleport lets the body push others on
    // its way. A step of zero length would divide by zero.
    if (rb->moveQueued_ && dt > 0) b->SetLinearVelocity(B((rb->moveTarget_ - rb->stepStartPosition_) / dt));
  }

  world_->Step(dt, velocityIterations, positionIterations);

  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->moveQueued_) {
      rb->moveQueued_ = false;
      // The velocity served only to reach the target; left in place, it would carry the body on in
      // the next step.
      b->SetLinearVelocity({0, 0});
    }
    if (b->GetType() == b2_staticBody) continue;
    b2Vec2 p = b->GetPosition();
    float angle = b->GetAngle();
    // Bodies that did not move, such as sleeping ones, leave their transforms untouched and their
    // trigger pairs need no new test.
    if (p.x == rb->stepStartPosition_.x && p.y == rb->stepStartPosition_.y && angle == rb->stepStartAngle_) continue;
    rb->movedStamp_ = stepStamp_ + 1;
    Transform* t = rb->transform();
    // Box2D knows no depth, so z comes from the pose recorded in SyncNow.
    t->SetPosition({p.x, p.y, rb->writtenPosition_.z});
    if (!rb->freezeRotation()) t->SetEulerZ(angle * kRad2Deg);
    if (t->parent()) {
      // Going through the parent's transform can round the values. Reading them back records what
      // the next SyncNow will see, which would otherwise look like a move by game code.
      rb->writtenPosition_ = t->position();
      rb->writtenAngle_ = t->eulerZ();
    } else {
      rb->writtenPosition_ = {p.x, p.y, rb->writtenPosition_.z};
      rb->writtenAngle_ = t->localEulerZ();
    }
  }

  DetectTriggers();
  Deliver();
}

void Physics2D::DetectTriggers() {
  // From here the marks set earlier as stepStamp_ + 1 equal the current stamp, so they count as
  // movement in this pass. Marks made by later callbacks count in the next one.
  ++stepStamp_;
  struct Finder : b2QueryCallback {
    Physics2D* self;
    Collider2D* trigger;
    bool ReportFixture(b2Fixture* f) override {
      self->TestPair(*trigger, *ColliderOf(f));
      return true;
    }
  } finder;
  finder.self = this;
  for (size_t i = 0; i < triggers_.size(); ++i) {
    Collider2D* t = triggers_[i];
    if (!t->fixture_) continue;
    finder.trigger = t;
    // A body's box in the tree covers its whole motion in the step, so fast ones are found.
    world_->QueryAABB(&finder, t->fixture_->GetAABB(0));
  }
}

// Decides whether a trigger and another collider touch in this pass and stamps or adds their
// contact. The cheap rejections come first. Returning without a stamp is what ends a known
// contact: Deliver then drops it and sends the exit.
void Physics2D::TestPair(Collider2D& trigger, Collider2D& other) {
  if (&other == &trigger || other.gameObject() == trigger.gameObject()) return;
  const b2Fixture* fa = trigger.fixture_;
  const b2Fixture* fb = other.fixture_;
  if (fa->GetBody() == fb->GetBody()) return;
  // A body's box covers its whole motion in the step: apart boxes are apart shapes.
  if (!b2TestOverlap(fa->GetAABB(0), fb->GetAABB(0))) return;
  const bool moved = Moved(trigger) | Moved(other);  // both, so each notes its layer
  if (!LayersCollide(trigger.gameObject()->layer, other.gameObject()->layer)) return;
  const uint64_t key = PairKey(trigger.serial_, other.serial_);
  const uint32_t slot = contactIndex_.Find(key);
  const bool known = slot != PairTable::kNone;
  // Two overlapping triggers find each other, once from each side; the second visit must not add
  // the pair again.
  if (known && contacts_[slot].stamp == stepStamp_) return;  // seen from the other side
  bool touching;
  if (!moved) {
    touching = known;  // neither moved: the pair is as it was
  } else {
    // The final poses are tested first, and the costlier sweep runs only when they are apart.
    touching = ShapesTouch(fa->GetShape(), fa->GetBody()->GetTransform(), fb->GetShape(), fb->GetBody()->GetTransform()) ||
               SweptOverlap(trigger, other);
  }
  if (!touching) return;
  if (known) {
    contacts_[slot].stamp = stepStamp_;
    return;
  }
  // The index is taken before the push, when size() is still the new contact's slot. The contact
  // starts with entered false, and Deliver announces it.
  contactIndex_.Set(key, static_cast<uint32_t>(contacts_.size()));
  contacts_.push_back({&trigger, &other, key, stepStamp_, false});
}

// Catches a fast body that crossed the other within one step (Box2D's continuous collision
// ignores sensors): the two are tested at poses in between. Only simulated motion is swept; a
// transform set by game code is a jump, not a path.
bool Physics2D::Moved(Collider2D& c) const {
  // The layer is compared once per pass and the answer kept, because a collider appears in many
  // pairs. Without the stamp, the second pair would see layerSeen_ already updated and miss the
  // change.
  if (c.layerStamp_ != stepStamp_) {
    int layer = c.gameObject()->layer;
    c.layerChanged_ = layer != c.layerSeen_;
    c.layerSeen_ = layer;
    c.layerStamp_ = stepStamp_;
  }
  // A changed layer counts as movement, so a resting pair is tested afresh when its layers begin
  // to collide.
  return c.layerChanged_ || (c.body_ ? c.body_->movedStamp_ : c.movedStamp_) == stepStamp_;
}

bool Physics2D::SweptOverlap(const Collider2D& a, const Collider2D& b) const {
  const b2Transform& endA = a.fixture_->GetBody()->GetTransform();
  const b2Transform& endB = b.fixture_->GetBody()->GetTransform();
  auto startOf = [](const Collider2D& c, const b2Transform& end) {
    // A loose collider has no simulated path, so it stands at its end pose for the whole sweep.
    if (!c.body_) return end;
    return b2Transform(B(c.body_->stepStartPosition_), b2Rot(c.body_->stepStartAngle_));
  };
  b2Transform startA = startOf(a, endA), startB = startOf(b, endB);
  float travel = std::max((endA.p - startA.p).Length(), (endB.p - startB.p).Length());
  // Samples are spaced by at most half the thinner shape's half extent until the cap applies. With
  // half extents of 0.25 and 1, reach is 0.125; a travel of 1 gives 8 samples, and a travel of 10
  // would need 80 but gets 16, spaced 0.625 apart.
  float reach = 0.5f * std::min(a.minHalfExtent_, b.minHalfExtent_);
  if (travel <= reach) return false;
  int samples = std::min(kMaxSweepSamples, static_cast<int>(std::ceil(travel / reach)));
  // The end pose is left out because TestPair has just tested it, and the start pose because it is
  // where the step before left the body.
  for (int k = 1; k < samples; ++k) {
    float s = static_cast<float>(k) / static_cast<float>(samples);
    if (ShapesTouch(a.fixture_->GetShape(), Lerp(startA, endA, s), b.fixture_->GetShape(), Lerp(startB, endB, s)))
      return true;
  }
  return false;
}

// Turns the pass's stamps into callbacks: exits for contacts that ended, then enter or stay for
// the rest. The calls are listed before any is made, since callbacks can change the contact list.
void Physics2D::Deliver() {
  calls_.clear();
  size_t w = 0;
  for (size_t r = 0; r < contacts_.size(); ++r) {
    TriggerContact& tc = contacts_[r];
    if (tc.stamp != stepStamp_) {
      // A contact that was never announced with an enter gets no exit either.
      if (tc.entered) calls_.push_back({HookKind::Exit, tc.key, tc.a, tc.b, 0});
      contactIndex_.Erase(tc.key);
      continue;
    }
    // Packs the surviving contacts in place. With [A, B, C] and B ended, C moves to slot 1 and the
    // table is told, because it stores slots.
    if (w != r) {
      contacts_[w] = tc;
      contactIndex_.Set(tc.key, static_cast<uint32_t>(w));
    }
    ++w;
  }
  contacts_.resize(w);
  for (uint32_t i = 0; i < contacts_.size(); ++i) {
    const TriggerContact& tc = contacts_[i];
    calls_.push_back({tc.entered ? HookKind::Stay : HookKind::Enter, tc.key, tc.a, tc.b, i});
  }

  delivering_ = true;
  // As long as this count stays the same, the slots noted above are valid. Once a callback removes
  // a contact the list is packed again, and each later call looks its slot up by key.
  const uint64_t ended = contactsEnded_;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const PendingCall call = calls_[i];
    if (call.kind == HookKind::Exit) {
      CallBoth(HookKind::Exit, *call.a, *call.b);
      continue;
    }
    uint32_t slot = call.slot;
    if (contactsEnded_ != ended) {
      slot = contactIndex_.Find(call.key);
      if (slot == PairTable::kNone) continue;  // ended by a callback before its turn
    }
    TriggerContact& tc = contacts_[slot];
    // Set before the callback, so that a collider disabled inside its own enter callback still
    // gets the matching exit.
    if (call.kind == HookKind::Enter) tc.entered = true;
    CallBoth(call.kind, *tc.a, *tc.b);
  }
  // Exits caused by callbacks wait until the planned calls are done. Their own callbacks can cause
  // more, hence the loop; delivering_ stays set so that Unregister keeps queuing them.
  while (!deferredExits_.empty()) {
    auto exits = std::move(deferredExits_);
    deferredExits_.clear();
    for (auto& e : exits) CallBoth(HookKind::Exit, *e.a, *e.b);
  }
  delivering_ = false;
}

// Removes every contact of a collider and queues exits for those already announced. It sends
// nothing itself; Unregister or Deliver does that.
void Physics2D::EndContactsOf(Collider2D& c) {
  bool removed = false;
  for (TriggerContact& tc : contacts_) {
    if (tc.a != &c && tc.b != &c) continue;
    if (tc.entered) deferredExits_.push_back({HookKind::Exit, tc.key, tc.a, tc.b, 0});
    contactIndex_.Erase(tc.key);
    // A null side marks the contact for removal, so the list is packed once after the walk and not
    // during it.
    tc.a = nullptr;
    removed = true;
  }
  if (!removed) return;
  ++contactsEnded_;
  std::erase_if(contacts_, [](const TriggerContact& tc) { return tc.a == nullptr; });
  // Packing shifts the later contacts down, so every remaining slot is written again.
  for (size_t i = 0; i < contacts_.size(); ++i) contactIndex_.Set(contacts_[i].key, static_cast<uint32_t>(i));
}

void Physics2D::CallBoth(HookKind kind, Collider2D& a, Collider2D& b) {
  Call(kind, a, b);
  Call(kind, b, a);
}

void Physics2D::Call(HookKind kind, Collider2D& self, Collider2D& other) {
  GameObject* g = self.gameObject();
  // Checked for each side on its own, so when the first side's callback deactivates the other
  // object, that object is no longer told.
  if (!g->activeInHierarchy() || g->destroyRequested()) return;
  const auto& components = g->components();
  const Component* skip = g->transform();  // hears nothing, and every object has one
  for (size_t i = 0; i < components.size(); ++i) {  // a callback may add components
    Component* c = components[i].get();
    // Checked for each component in turn, because an earlier callback may have asked for this
    // one's destruction.
    if (c == skip || c->destroyRequested_ || !c->awoken_) continue;
    switch (kind) {
      case HookKind::Enter: c->OnTriggerEnter2D(other); break;
      case HookKind::Stay: c->OnTriggerStay2D(other); break;
      case HookKind::Exit: c->OnTriggerExit2D(other); break;
    }
  }
}

// Answers from the last trigger pass, without testing any shapes. Only pairs with at least one
// trigger are recorded, so two solid colliders that press together give false.
bool Physics2D::Touching(const Collider2D& a, const Collider2D& b) const {
  if (!a.serial_ || !b.serial_) return false;
  return contactIndex_.Find(PairKey(a.serial_, b.serial_)) != PairTable::kNone;
}

// ---------------------------------------------------------------- the pair table

size_t Physics2D::PairTable::Hash(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  return static_cast<size_t>(k);
}

// Linear probing from the key's home entry. The table size is a power of two, so the mask replaces
// a modulo. The loop ends because Set keeps at least half of the entries free.
size_t Physics2D::PairTable::Locate(uint64_t key) const {
  if (entries_.empty()) return SIZE_MAX;
  const size_t mask = entries_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (entries_[i].key == key) return i;
    if (entries_[i].key == 0) return SIZE_MAX;
  }
}

uint32_t Physics2D::PairTable::Find(uint64_t key) const {
  size_t i = Locate(key);
  return i == SIZE_MAX ? kNone : entries_[i].slot;
}

void Physics2D::PairTable::Set(uint64_t key, uint32_t slot) {
  // Grows before the table would be more than half full: 64 entries hold 32 pairs, and the next
  // Set doubles them to 128. Entries are inserted again because their home depends on the size;
  // the larger table cannot grow again during that loop.
  if ((count_ + 1) * 2 > entries_.size()) {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(std::max<size_t>(64, old.size() * 2), Entry{});
    count_ = 0;
    for (const Entry& e : old)
      if (e.key) Set(e.key, e.slot);
  }
  const size_t mask = entries_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (entries_[i].key == key) {
      entries_[i].slot = slot;
      return;
    }
    if (entries_[i].key == 0) {
      entries_[i] = {key, slot};
      ++count_;
      return;
    }
  }
}

void Physics2D::PairTable::Erase(uint64_t key) {
  size_t i = Locate(key);
  if (i == SIZE_MAX) return;
  // Shift back the entries after it that probed past it, so lookups still find them.
  const size_t mask = entries_.size() - 1;
  // Walks the run after the hole at i and moves back each entry that could no longer be reached
  // across it. Unlike deletion marks, this leaves nothing behind to slow later lookups.
  for (size_t j = (i + 1) & mask; entries_[j].key != 0; j = (j + 1) & mask) {
    size_t home = Hash(entries_[j].key) & mask;
    // True when the entry's home lies after the hole and up to j, going round the end, so it may
    // stay. With the hole at 2, an entry at 3 whose home is 2 moves into it, while one at 4 with
    // home 4 stays. With the hole at 6, an entry that wrapped to 1 from home 7 stays.
    bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (between) continue;
    entries_[i] = entries_[j];
    i = j;
  }
  entries_[i] = {};
  --count_;
}

// ---------------------------------------------------------------- queries

bool Physics2D::Accepts(const Collider2D& c, const QueryFilter& f) const {
  if (!c.fixture_) return false;
  if (!((f.layerMask >> (c.gameObject()->layer & 31)) & 1u)) return false;
  if (!f.includeTriggers && c.isTrigger()) return false;
  return f.tag.empty() || c.CompareTag(f.tag);
}

// Appends the accepted colliders whose boxes in the tree meet the given box. Those boxes are
// larger than the shapes, so the results are only candidates and every caller must follow with an
// exact test.
int Physics2D::Gather(const b2AABB& box, const QueryFilter& filter, std::vector<Collider2D*>& out) const {
  struct Collect : b2QueryCallback {
    const Physics2D* self;
    const QueryFilter* filter;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (self->Accepts(*c, *filter)) out->push_back(c);
      return true;
    }
  } collect;
  collect.self = this;
  collect.filter = &filter;
  collect.out = &out;
  size_t before = out.size();
  world_->QueryAABB(&collect, box);
  return static_cast<int>(out.size() - before);
}

void Physics2D::SortTopmostFirst(std::vector<Collider2D*>& v) {
  if (v.size() < 2) return;
  std::stable_sort(v.begin(), v.end(), [](const Collider2D* a, const Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    // Lower z counts as nearer, and at equal depth the collider registered later wins.
    // GetRayIntersection applies the same tie rule, so the two have to change together.
    if (za != zb) return za < zb;
    return a->serial_ > b->serial_;
  });
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  results.clear();
  b2AABB box;
  // A small box around the point only finds the candidates; TestPoint below decides.
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  p.Gather(box, filter, results);
  std::erase_if(results, [point](Collider2D* c) { return !c->fixture_->TestPoint(B(point)); });
  SortTopmostFirst(results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, const QueryFilter& filter) {
  // Kept between calls to save allocations, with one list per thread. The pointer is copied out
  // before the list is used again.
  static thread_local std::vector<Collider2D*> scratch;
  return OverlapPointAll(point, scratch, filter) > 0 ? scratch.front() : nullptr;
}

int Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results,
                             const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  results.clear();
  b2PolygonShape box;
  // Negative sizes are taken by magnitude, and a zero size still gives a thin box that can hit.
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinExtent), std::max(std::fabs(size.y) * 0.5f, kMinExtent));
  b2Transform xf(B(center), b2Rot(angle * kDeg2Rad));
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  p.Gather(aabb, filter, results);
  std::erase_if(results, [&](Collider2D* c) {
    return !b2TestOverlap(&box, 0, c->fixture_->GetShape(), 0, xf, c->fixture_->GetBody()->GetTransform());
  });
  SortTopmostFirst(results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, const QueryFilter& filter) {
  static thread_local std::vector<Collider2D*> scratch;
  return OverlapBoxAll(center, size, angle, scratch, filter) > 0 ? scratch.front() : nullptr;
}

int Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, std::vector<Collider2D*>& results, const QueryFilter& filter) {
  // Accepts opposite corners in any order: (3, 0) and (1, 2) give the centre (2, 1) and the size
  // (2, 2).
  Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  return OverlapBoxAll((lo + hi) * 0.5f, hi - lo, 0, results, filter);
}

Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, const QueryFilter& filter) {
  static thread_local std::vector<Collider2D*> scratch;
  return OverlapAreaAll(a, b, scratch, filter) > 0 ? scratch.front() : nullptr;
}

int Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results, const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  results.clear();
  b2CircleShape circle;
  circle.m_radius = std::max(radius, kMinExtent);
  b2Transform xf(B(center), b2Rot(0));
  b2AABB aabb;
  circle.ComputeAABB(&aabb, xf, 0);
  p.Gather(aabb, filter, results);
  std::erase_if(results, [&](Collider2D* c) {
    return !b2TestOverlap(&circle, 0, c->fixture_->GetShape(), 0, xf, c->fixture_->GetBody()->GetTransform());
  });
  SortTopmostFirst(results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, const QueryFilter& filter) {
  static thread_local std::vector<Collider2D*> scratch;
  return OverlapCircleAll(center, radius, scratch, filter) > 0 ? scratch.front() : nullptr;
}

RaycastHit2D Physics2D::SegmentCast(Vector2 from, Vector2 to, const QueryFilter& filter) const {
  struct Closest : b2RayCastCallback {
    const Physics2D* self;
    const QueryFilter* filter;
    RaycastHit2D hit;
    // Box2D reports fractions from 0 to 1, so the first accepted hit is always closer than this.
    float fraction = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float frac) override {
      Collider2D* c = ColliderOf(f);
      // -1 tells Box2D to ignore this fixture and carry on, so a filtered collider does not block
      // the ray.
      if (!self->Accepts(*c, *filter)) return -1;
      if (frac < fraction) {
        fraction = frac;
        hit.collider = c;
        hit.point = W(point);
        hit.normal = W(normal);
      }
      // Shortens the ray to this hit. Fixtures arrive in no fixed order, and farther ones can then
      // be skipped.
      return frac;
    }
  } closest;
  closest.self = this;
  closest.filter = &filter;
  // Box2D asserts that a ray has length, so a segment shorter than about a millionth of a unit
  // returns no hit.
  if ((to - from).sqrMagnitude() < 1e-12f) return {};
  world_->RayCast(&closest, B(from), B(to));
  if (closest.hit.collider) closest.hit.distance = closest.fraction * (to - from).magnitude();
  return closest.hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  Vector2 dir = direction.normalized();
  static thread_local std::vector<Collider2D*> inside;
  inside.clear();
  b2AABB box;
  box.lowerBound = {origin.x - 1e-4f, origin.y - 1e-4f};
  box.upperBound = {origin.x + 1e-4f, origin.y + 1e-4f};
  // Box2D's ray cast does not report a shape that contains the start, so such shapes are looked
  // for first. They hit at distance 0, with the normal facing back along the ray.
  p.Gather(box, filter, inside);
  std::erase_if(inside, [origin](Collider2D* c) { return !c->fixture_->TestPoint(B(origin)); });
  if (!inside.empty()) {
    SortTopmostFirst(inside);
    return {inside.front(), origin, -dir, 0};
  }
  // Comes after the inside test, so a ray without direction still reports what lies at its origin.
  if (dir == Vector2{}) return {};
  // An infinite or NaN distance becomes kFarAway, and a negative one becomes 0, which SegmentCast
  // answers with no hit.
  float reach = std::isfinite(distance) ? std::max(distance, 0.f) : kFarAway;
  return p.SegmentCast(origin, origin + dir * reach, filter);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  RaycastHit2D best;
  // A ray parallel to the colliders' planes never crosses one, and the division by direction.z
  // below would blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return best;
  float bestT = std::numeric_limits<float>::infinity();
  uint32_t bestSerial = 0;
  for (Collider2D* c : p.colliders_) {
    if (!p.Accepts(*c, filter)) continue;
    float z = c->transform()->position().z;
    // Each collider is a flat shape in the plane at its z, and t is where the ray meets that
    // plane, counted in lengths of ray.direction. From z -10 with direction z 1, a collider at z 0
    // gives t = 10.
    float t = (z - ray.origin.z) / ray.direction.z;
    // Rejects planes behind the origin, too far away or beyond the best hit before the costlier
    // point test runs.
    if (t < 0 || t > distance || t > bestT || (t == bestT && c->serial_ < bestSerial)) continue;
    Vector3 at = ray.GetPoint(t);
    if (!c->fixture_->TestPoint({at.x, at.y})) continue;
    bestT = t;
    bestSerial = c->serial_;
    best = {c, at.xy(), {0, 0}, t};
  }
  return best;
}

Collider2D* Physics2D::ColliderAtScreenPoint(const Camera& camera, Vector2 screenPoint, const QueryFilter& filter) {
  return GetRayIntersection(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}),
                            std::numeric_limits<float>::infinity(), filter)
      .collider;
}

}  // namespace ws
