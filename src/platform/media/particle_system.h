// ParticleSystem: a logical particle simulation (positions, velocities, lifetimes) that the
// front end draws; and ParticleSystemForceField, a point that pulls particles to it.
//
// Each frame (in Update, on scaled time) a playing system emits by its rate and bursts, ages
// and moves its particles (gravity, the force fields of its influence list, then collisions
// with 2D colliders), and removes the dead. When a played system has stopped emitting and its
// last particle has died it stops, and its stop action runs (Disable hides its object, which
// returns a pooled effect to its pool).
//
// A particle that meets a collider of the collision module's layers hears nothing itself: the
// collider's object receives OnParticleCollision(effect's object) on all its components, and
// the effect's object receives OnParticleCollision(collider's object), once a frame each.
//
// Particles live in world units; `Local` simulation carries them along when the object moves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class ParticleSystemForceField;

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemSimulationSpace { Local, World };

struct Particle {
  Vector3 position;         ///< world units
  Vector3 velocity;         ///< world units per second
  float startLifetime = 1;  ///< seconds
  float remainingLifetime = 1;
  float startSize = 1;      ///< world units
  Color startColor;
  /// 0 when born, 1 when it dies.
  float normalizedAge() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

/// A value drawn uniformly between two constants (equal constants: a constant).
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as one
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Draw() const;
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;  ///< seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  ///< plays whenever the system becomes enabled
    MinMax startLifetime = 5;
    MinMax startSpeed = 5;
    MinMax startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;  ///< times 9.81 units/s² downwards
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  } main;

  struct Burst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  ///< particles per second
    std::vector<Burst> bursts;
  } emission;

  struct ShapeModule {
    enum class Type { Point, Circle, Cone, Box } type = Type::Circle;
    float radius = 1;          ///< Circle and Cone: how far from the centre particles start
    float angle = 25;          ///< Cone: spread in degrees either side of `direction`
    Vector2 direction{0, 1};   ///< Cone and Box: where particles head
    Vector2 boxSize{1, 1};     ///< Box
  } shape;

  struct ExternalForcesModule {
    bool enabled = false;
    float multiplier = 1;
    std::vector<Ref<ParticleSystemForceField>> influences;
    void AddInfluence(ParticleSystemForceField* field);
    void RemoveInfluence(ParticleSystemForceField* field);
    void RemoveAllInfluences() { influences.clear(); }
    int influenceCount() const { return static_cast<int>(influences.size()); }
  } externalForces;

  struct CollisionModule {
    bool enabled = false;
    uint32_t collidesWith = ~0u;     ///< layer mask
    bool collideWithTriggers = false;
    float bounce = 1;                ///< share of the speed into the surface that comes back
    float dampen = 0;                ///< share of the speed lost at each collision
    float lifetimeLoss = 0;          ///< share of the start lifetime lost (1: dies on impact)
    bool sendCollisionMessages = true;
  } collision;

  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color end = Color::clear();  ///< multiplies the start colour, reached at the end of life
  } colorOverLifetime;
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float endMultiplier = 0;  ///< of the start size, reached at the end of life
  } sizeOverLifetime;

  std::string sprite;  ///< what the front end draws for each particle
  int sortingOrder = 0;
  /// Drawn over the screen-space canvases of a sorting order up to this one (and under those
  /// above it): effects that fly to the interface. Unset, the particles draw with the world.
  std::optional<int> aboveCanvasOrder;
  /// Raised when the system stops (after its stop action, and whatever that action is).
  Event<> stopped;

  // ---- Control ----
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  /// Emits now, playing or not (particles emitted while stopped fly and die without a stop
  /// action).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  // ---- For the front end ----
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  /// Advances by `dt` seconds (Update does this every frame).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  void Cycle(float dt);
  void Move(float dt);
  void Collide(std::vector<Particle>& moved, float dt);
  void Finish();

  std::vector<Particle> particles_;
  std::vector<Vector3> previous_;  // positions before the move, for the collision cast
  std::vector<GameObject*> hits_;
  float time_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  Vector3 lastPosition_;
};

/// Pulls the particles of the systems that list it towards its position.
class ParticleSystemForceField : public Component {
 public:
  float startRange = 0;  ///< world units: inside it, no pull (the particles have arrived)
  float endRange = 5;    ///< world units: beyond it, no pull
  float gravity = 10;    ///< units/s² towards the centre
  float drag = 0;        ///< per second, slowing particles inside the range

  /// The change of velocity per second for a particle at `position` moving at `velocity`.
  Vector3 Acceleration(Vector3 position, Vector3 velocity) const;
};

}  // namespace ws
