/*
 * Simulates particles on the CPU: each step emits, moves, collides and removes them, then reports
 * what they hit. Two flags carry the state: emitting_ says that new particles are due, while
 * playing_ lasts until the final one has died and Finish has run. Play raises both, Stop lowers
 * only emitting_, and Simulate notices when nothing is left. The order inside Simulate matters,
 * since the collision pass relies on the positions that the move has just saved, index by index.
 */
#include "platform/media/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/base/random.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace ws {
namespace {
// The systems on the shown objects below `g`, visited without collecting them first, so that
// playing or stopping an effect allocates nothing.
template <class F>
void ForEachBelow(const GameObject& g, F&& f) {
  // An inactive child is skipped with everything below it. The components of `g` itself are not
  // visited, so callers deal with their own system first. The lists are walked live, so `f` must
  // not add or remove children or components.
  for (Transform* child : g.transform()->children()) {
    const GameObject& c = *child->gameObject();
    if (!c.activeInHierarchy()) continue;
    for (const auto& component : c.components())
      if (auto* p = dynamic_cast<ParticleSystem*>(component.get())) f(*p);
    ForEachBelow(c, f);
  }
}

constexpr float kGravity = 9.81f;
Vector2 Rotate(Vector2 v, float degrees) {
  // Positive degrees turn counter-clockwise: (1, 0) by 90 becomes (0, 1).
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
Vector2 RandomDirection() {
  float a = Random::Range(0.f, 2 * kPi);
  return {std::cos(a), std::sin(a)};
}
}  // namespace

float MinMax::Draw() const { return min == max ? min : Random::Range(min, max); }

// ---------------------------------------------------------------- modules

void ParticleSystem::ExternalForcesModule::AddInfluence(ParticleSystemForceField* field) {
  if (!field) return;
  // Move adds a pull for each entry, so a field listed twice would pull twice.
  for (auto& f : influences)
    if (f.get() == field) return;
  influences.emplace_back(field);
}
void ParticleSystem::ExternalForcesModule::RemoveInfluence(ParticleSystemForceField* field) {
  // Entries whose field no longer exists are dropped along the way.
  std::erase_if(influences, [field](const Ref<ParticleSystemForceField>& f) { return !f || f.get() == field; });
}

// ---------------------------------------------------------------- control

void ParticleSystem::Awake() {
  // Room for a typical effect from the start, so that its first burst allocates nothing.
  const size_t room = static_cast<size_t>(std::clamp(main.maxParticles, 0, 64));
  // The default maximum of 1000 reserves 64; a negative maximum reserves none.
  particles_.reserve(room);
  previous_.reserve(room);
  lastPosition_ = transform()->position();
}

void ParticleSystem::OnEnable() {
  lastPosition_ = transform()->position();
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // A hidden effect keeps nothing: shown again it starts clean (how pools reuse effects).
  playing_ = emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
  // A system already emitting keeps its place in the cycle. One that was stopped but still has
  // particles in flight starts a new cycle and keeps those particles.
  if (!playing_ || !emitting_) {
    playing_ = emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    lastPosition_ = transform()->position();
  }
  if (withChildren) ForEachBelow(*gameObject(), [](ParticleSystem& p) { p.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  // playing_ stays set, so the stop action and the event come from a later Simulate, once no
  // particles remain. That holds after a clear too.
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
  if (withChildren) ForEachBelow(*gameObject(), [behavior](ParticleSystem& p) { p.Stop(false, behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  // Only the particles go; a system that is emitting carries on.
  particles_.clear();
  if (!withChildren) return;
  std::vector<ParticleSystem*> all;
  gameObject()->GetComponentsInChildren<ParticleSystem>(all);
  for (ParticleSystem* p : all) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  // The move's scratch grows with the emission, not in the quiet frame after it.
  previous_.reserve(particles_.size());
}

bool ParticleSystem::isEmitting() const { return playing_ && emitting_; }

void ParticleSystem::EmitOne() {
  // At the maximum the request is dropped, not queued.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Vector3 origin = transform()->position();
  float turn = transform()->eulerZ();
  Vector2 offset, dir;
  switch (shape.type) {
    case ShapeModule::Type::Point: dir = RandomDirection(); break;
    case ShapeModule::Type::Circle:
      dir = RandomDirection();
      // The square root spreads the points evenly over the disc instead of crowding the centre:
      // with radius 2, a draw of 0.25 lands at distance 1, and the inner disc of radius 1 holds a
      // quarter of the area.
      offset = dir * (shape.radius * std::sqrt(Random::value()));
      break;
    case ShapeModule::Type::Cone: {
      Vector2 axis = Rotate(shape.direction.normalized(), turn);
      dir = Rotate(axis, Random::Range(-shape.angle, shape.angle));
      // Starts lie on a line across the axis, up to `radius` to either side, independently of the
      // heading drawn above.
      offset = Vector2{-axis.y, axis.x} * Random::Range(-shape.radius, shape.radius);
      break;
    }
    case ShapeModule::Type::Box:
      dir = Rotate(shape.direction.normalized(), turn);
      offset = Rotate({Random::Range(-0.5f, 0.5f) * shape.boxSize.x, Random::Range(-0.5f, 0.5f) * shape.boxSize.y}, turn);
      break;
  }
  Particle p;
  p.position = {origin.x + offset.x, origin.y + offset.y, origin.z};
  p.velocity = dir * main.startSpeed.Draw();
  // The floor keeps startLifetime positive, which normalizedAge divides by.
  p.startLifetime = p.remainingLifetime = std::max(main.startLifetime.Draw(), 1e-4f);
  p.startSize = main.startSize.Draw();
  p.startColor = main.startColor;
  particles_.push_back(p);
  // The move's scratch grows with the particles, in the frame they are emitted, not the next.
  if (previous_.capacity() < particles_.capacity()) previous_.reserve(particles_.capacity());
}

// ---------------------------------------------------------------- simulation

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  Vector3 here = transform()->position();
  // Done before the dt check, so particles follow their object even while time stands still. Move
  // saves its start positions after this shift, so being carried through a collider is not a
  // collision.
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local && here != lastPosition_) {
    Vector3 delta = here - lastPosition_;
    for (Particle& p : particles_) p.position += delta;
  }
  lastPosition_ = here;
  if (dt <= 0) return;
  // Emission comes first, so new particles move and age by the whole step in which they are born.
  if (playing_ && emitting_) Cycle(dt);
  if (!particles_.empty()) {
    Move(dt);
    Collide(particles_, dt);
    // Removal waits for Collide, which can use up a particle's remaining life.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  }
  if (!hits_.empty()) {
    // Receivers may run code that records more hits; those go into the emptied hits_, not into the
    // list being walked.
    std::vector<GameObject*> hits;
    hits.swap(hits_);
    GameObject* self = gameObject();
    auto tell = [](GameObject& receiver, GameObject& other) {
      if (!receiver.activeInHierarchy() || receiver.destroyRequested()) return;
      const auto& components = receiver.components();
      // Indexed, with the size read afresh each time, because a handler may add components and so
      // move the list.
      for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->destroyRequested_ && components[i]->awoken_) components[i]->OnParticleCollision(other);
    };
    for (GameObject* g : hits) {
      tell(*g, *self);
      tell(*self, *g);
    }
  }
  // Particles emitted by hand on a system that is not playing never get here, as playing_ is
  // false.
  if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Cycle(float dt) {
  const float t0 = time_, t1 = time_ + dt;
  const float duration = std::max(main.duration, 1e-3f);
  if (emission.enabled) {
    // The fraction is carried over: at 10 per second and steps of 0.016 s the debt grows by 0.16,
    // so the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += emission.rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    // The window includes t0 but not t1, so a burst on the border of two steps fires once.
    for (const Burst& b : emission.bursts)
      if (b.time >= t0 && b.time < t1 && b.time < duration) Emit(b.count);
  }
  if (t1 < duration) {
    time_ = t1;
    return;
  }
  if (!main.loop) {
    time_ = duration;
    emitting_ = false;
    return;
  }
  // With duration 5, a step of 0.2 from 4.9 wraps to 0.1. Bursts up to the end fired above; those
  // before 0.1 fire below, and the next window starts at 0.1.
  time_ = std::fmod(t1, duration);
  if (emission.enabled)
    for (const Burst& b : emission.bursts)
      if (b.time < time_) Emit(b.count);
}

void ParticleSystem::Move(float dt) {
  // Kept between calls for its capacity only; clearing it first means no pointer from an earlier
  // call is used.
  static thread_local std::vector<const ParticleSystemForceField*> fields;
  fields.clear();
  if (externalForces.enabled)
    for (auto& f : externalForces.influences)
      if (const ParticleSystemForceField* field = f.get(); field && field->isActiveAndEnabled()) fields.push_back(field);
  const Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  previous_.resize(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    Vector3 a = gravity;
    for (const ParticleSystemForceField* f : fields) a += f->Acceleration(p.position, p.velocity) * externalForces.multiplier;
    // Velocity changes before position: from rest, with gravityModifier 1 and dt 0.1, the speed
    // becomes 0.981 downwards and the particle falls 0.0981 in the same step.
    p.velocity += a * dt;
    previous_[i] = p.position;
    p.position += p.velocity * dt;
  }
}

void ParticleSystem::Collide(std::vector<Particle>& moved, float) {
  if (!collision.enabled) return;
  Physics2D* physics = gameObject()->engine().TryGet<Physics2D>();
  if (!physics) return;
  // Brings colliders up to date with transforms moved since the last sync, before casting against
  // them.
  if (physics->autoSyncTransforms) Physics2D::SyncTransforms();
  QueryFilter filter;
  filter.layerMask = collision.collidesWith;
  filter.includeTriggers = collision.collideWithTriggers;
  for (size_t i = 0; i < moved.size(); ++i) {
    Particle& p = moved[i];
    if (p.remainingLifetime <= 0) continue;
    RaycastHit2D hit = physics->SegmentCast(previous_[i].xy(), p.position.xy(), filter);
    if (!hit) continue;
    Vector2 v = p.velocity.xy();
    Vector2 into = hit.normal * Vector2::Dot(v, hit.normal);
    // Only the part along the normal is reversed. For v = (3, -4) on a floor with normal (0, 1),
    // bounce 0.5 gives (3, 2), and dampen 0.5 then gives (1.5, 1).
    Vector2 out = (v - into - into * collision.bounce) * (1 - collision.dampen);
    p.velocity = {out.x, out.y, p.velocity.z};
    // Set just off the surface so that the next cast does not start on it; the rest of this step's
    // travel is dropped.
    p.position = {hit.point.x + hit.normal.x * 1e-3f, hit.point.y + hit.normal.y * 1e-3f, p.position.z};
    p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
    if (!collision.sendCollisionMessages) continue;
    GameObject* g = hit.collider->gameObject();
    // Several particles hitting one object in a step leave a single entry, hence one message each
    // way.
    if (std::find(hits_.begin(), hits_.end(), g) == hits_.end()) hits_.push_back(g);
  }
}

void ParticleSystem::Finish() {
  // Lowered before the action, so code that the action triggers sees a system no longer playing.
  playing_ = emitting_ = false;
  switch (main.stopAction) {
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: gameObject()->engine().Destroy(gameObject()); break;
    case ParticleSystemStopAction::None:
    case ParticleSystemStopAction::Callback: break;
  }
  stopped.Raise();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.startColor;
  float t = p.normalizedAge();
  const Color& e = colorOverLifetime.end;
  // Each channel's factor runs from 1 to the end colour's value: a start alpha of 0.8 with end
  // alpha 0 is 0.4 at half life.
  return {p.startColor.r * Mathf::Lerp(1, e.r, t), p.startColor.g * Mathf::Lerp(1, e.g, t),
          p.startColor.b * Mathf::Lerp(1, e.b, t), p.startColor.a * Mathf::Lerp(1, e.a, t)};
}
float ParticleSystem::SizeOf(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.startSize;
  // Start size 2 with endMultiplier 0.5 is 1.5 at half life.
  return p.startSize * Mathf::Lerp(1, sizeOverLifetime.endMultiplier, p.normalizedAge());
}

// ---------------------------------------------------------------- force field

Vector3 ParticleSystemForceField::Acceleration(Vector3 position, Vector3 velocity) const {
  Vector3 c = transform()->position();
  Vector2 d{c.x - position.x, c.y - position.y};
  float dist = d.magnitude();
  // Past endRange drag stops as well as the pull; within startRange drag still acts.
  if (dist > endRange) return {};
  Vector2 a = velocity.xy() * -drag;
  // The pull has the same strength at any distance in range. The tiny limit avoids dividing by
  // zero at the centre when startRange is 0.
  if (dist > startRange && dist > 1e-6f) a += d / dist * gravity;
  return {a.x, a.y, 0};
}

}  // namespace ws
