// Physics2D: the 2D physics of an engine, over a Box2D world, and its queries.
//
// Each fixed step (the FixedStep phase, after every FixedUpdate):
//   1. transforms moved by game code are pushed into the world (bodies teleport, colliders
//      that follow their transform move and wake what they touch);
//   2. b2World::Step;
//   3. moving bodies write their position and rotation back to their transforms;
//   4. the trigger pass: every enabled trigger is tested against the colliders overlapping it,
//      whatever their bodies (static, kinematic, asleep, or none), and along the path of a
//      body that moved far in the step (a transform set by game code is a jump, not a path);
//      a pair in which nothing moved keeps its state;
//   5. the contacts are delivered: OnTriggerExit2D for pairs that ended, then, in the order
//      the pairs began, OnTriggerEnter2D for new pairs and OnTriggerStay2D for the others.
// Each callback reaches every component of both objects, with the other collider.
//
// Box2D never runs game code: triggers are kept out of its contact solver, and everything the
// callbacks do (creating, destroying, disabling) happens with the world unlocked. Disabling a
// collider or destroying its object ends its contacts with OnTriggerExit2D, at once, or after
// the current delivery when it happens inside one.
//
// Queries see triggers unless the filter says otherwise. Where several colliders match, the
// nearest to the camera comes first (smallest z), then the one enabled last.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/objects/object.h"

class b2World;
class b2Fixture;
struct b2AABB;

namespace ws {

class Collider2D;
class Rigidbody2D;

/// Named layers (0..31) shared by every engine: "Default" is 0, "Ignore Raycast" 2, "UI" 5.
class LayerMask {
 public:
  /// -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// Names a layer (the game's own layers, such as an obstacle layer for the path grid).
  static void SetLayerName(int layer, std::string_view name);
  /// The bit mask of the named layers (unknown names are skipped).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

/// Which colliders a query sees.
struct QueryFilter {
  uint32_t layerMask = ~0u;
  bool includeTriggers = true;
  std::string_view tag;  ///< empty: any tag
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;  ///< world units from the origin
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D final : public Subsystem {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  // ---- Settings ----
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Queries first push moved transforms into the world, so they see this frame's poses.
  bool autoSyncTransforms = true;
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  /// Colliders on these layers neither push each other nor report trigger contacts.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // ---- Queries (the current engine's world) ----
  static Collider2D* OverlapPoint(Vector2 point, const QueryFilter& filter = {});
  static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, const QueryFilter& filter = {});
  /// A box of `size` centred at `center`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, const QueryFilter& filter = {});
  static int OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results,
                           const QueryFilter& filter = {});
  /// The axis-aligned rectangle between two corners.
  static Collider2D* OverlapArea(Vector2 cornerA, Vector2 cornerB, const QueryFilter& filter = {});
  static int OverlapAreaAll(Vector2 cornerA, Vector2 cornerB, std::vector<Collider2D*>& results,
                            const QueryFilter& filter = {});
  static Collider2D* OverlapCircle(Vector2 center, float radius, const QueryFilter& filter = {});
  static int OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                              const QueryFilter& filter = {});
  /// The first collider along a segment in the plane; a collider around the origin is hit at
  /// distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
                              const QueryFilter& filter = {});
  /// The nearest collider that a 3D ray meets, each collider lying in the plane of its z.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                                         const QueryFilter& filter = {});
  /// The nearest collider under a screen point of `camera` (a tap on the world).
  static Collider2D* ColliderAtScreenPoint(const Camera& camera, Vector2 screenPoint, const QueryFilter& filter = {});

  /// Pushes moved transforms into the world now.
  static void SyncTransforms();
  /// The current engine's physics.
  static Physics2D& current();

  /// The Box2D world (owned here); game code has no business with it.
  b2World& world() { return *world_; }
  /// Trigger contacts that are current.
  size_t triggerContactCount() const { return contacts_.size(); }

  void FixedStep(float dt) override;

  // ---- For the components ----
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  /// Rebuilds a registered collider's shape (geometry, trigger flag or body changed).
  void Rebuild(Collider2D& c);
  void Register(Rigidbody2D& rb);
  void Unregister(Rigidbody2D& rb);
  /// Gives the body its mass, whatever the sizes of its colliders.
  void ApplyMass(Rigidbody2D& rb);
  bool Touching(const Collider2D& a, const Collider2D& b) const;
  /// The first non-trigger hit of a segment, without syncing (particles use it each frame).
  RaycastHit2D SegmentCast(Vector2 from, Vector2 to, const QueryFilter& filter) const;
  bool LayersCollide(int a, int b) const { return (collisionMatrix_[a & 31] >> (b & 31)) & 1u; }

 private:
  enum class HookKind : uint8_t { Enter, Stay, Exit };
  struct TriggerContact {
    Collider2D* a;
    Collider2D* b;
    uint64_t key;
    uint64_t stamp;
    bool entered;
  };
  struct PendingCall {
    HookKind kind;
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    uint32_t slot;  // in contacts_, while no callback has ended a contact
  };
  // Pair key → slot in contacts_; open addressing, as the trigger pass looks pairs up all
  // the time.
  class PairTable {
   public:
    static constexpr uint32_t kNone = ~0u;
    uint32_t Find(uint64_t key) const;
    void Set(uint64_t key, uint32_t slot);
    void Erase(uint64_t key);

   private:
    struct Entry {
      uint64_t key = 0;  // 0 is free: serials start at 1
      uint32_t slot = 0;
    };
    static size_t Hash(uint64_t key);
    size_t Locate(uint64_t key) const;
    std::vector<Entry> entries_;
    size_t count_ = 0;
  };
  class Filter;

  void AttachFixture(Collider2D& c);
  void DetachFixture(Collider2D& c);
  void SyncNow();
  void SyncLoose(Collider2D& c, bool wake);
  void DetectTriggers();
  void TestPair(Collider2D& trigger, Collider2D& other);
  bool SweptOverlap(const Collider2D& a, const Collider2D& b) const;
  bool Moved(Collider2D& c) const;
  void Deliver();
  void Call(HookKind kind, Collider2D& self, Collider2D& other);
  /// Sends the exits of contacts ended during a delivery, and those their callbacks end.
  void SendDeferredExits();
  void CallBoth(HookKind kind, Collider2D& a, Collider2D& b);
  void EndContactsOf(Collider2D& c);
  int Gather(const b2AABB& box, const QueryFilter& filter, std::vector<Collider2D*>& out) const;
  bool Accepts(const Collider2D& c, const QueryFilter& filter) const;
  static void SortTopmostFirst(std::vector<Collider2D*>& v);

  Engine& engine_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> triggers_;
  std::vector<Collider2D*> loose_;  // colliders that follow their transform
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> rescaled_;  // scratch of SyncNow
  std::vector<TriggerContact> contacts_;
  PairTable contactIndex_;
  uint64_t contactsEnded_ = 0;  // bumped whenever a callback ends contacts
  std::vector<PendingCall> calls_;
  std::vector<PendingCall> deferredExits_;
  // The exits being sent; swapped with deferredExits_ so that neither gives up its buffer and
  // ending contacts in a steady game allocates nothing.
  std::vector<PendingCall> sendingExits_;
  uint32_t collisionMatrix_[32];
  uint32_t nextSerial_ = 1;
  uint64_t stepStamp_ = 0;
  bool delivering_ = false;
  Collider2D* detecting_ = nullptr;
};

}  // namespace ws
