// The queries of Physics2D: points, boxes, circles and rays against the colliders.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics2d_detail.h"

namespace ws {
namespace {

using physics_detail::B;
using physics_detail::ColliderOf;
using physics_detail::kMinExtent;
using physics_detail::W;

// Replaces a distance that is not finite in Raycast, since infinity times a zero direction
// component would give a NaN end point.
constexpr float kFarAway = 1e4f;  // how far an unbounded ray is traced

}  // namespace

// Rejecting colliders without a fixture first lets the callers use fixture_ unchecked on whatever
// passes. The cheap tests run before the tag comparison.
bool Physics2D::Accepts(const Collider2D& c, const QueryFilter& f) const {
  if (!c.fixture_) return false;
  if (!((f.layerMask >> (c.gameObject()->layer & 31)) & 1u)) return false;
  if (!f.includeTriggers && c.isTrigger()) return false;
  return f.tag.empty() || c.CompareTag(f.tag);
}

// Appends to out without clearing it and returns how many were added. The broad phase compares
// only bounding boxes, so these are candidates that each caller must still test against the real
// shape.
int Physics2D::Gather(const b2AABB& box, const QueryFilter& filter, std::vector<Collider2D*>& out) const {
  struct Collect : b2QueryCallback {
    const Physics2D* self;
    const QueryFilter* filter;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (self->Accepts(*c, *filter)) out->push_back(c);
      // Returning true keeps the query going; false would stop it at this fixture.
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
    // The serial decides between equal depths: (z 0, serial 4), (z -1, serial 3), (z 0, serial 9)
    // come out as serials 3, 9, 4.
    if (za != zb) return za < zb;
    return a->serial_ > b->serial_;
  });
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  results.clear();
  // The tree is queried by box, so the point gets a tiny margin; TestPoint below then decides
  // exactly.
  b2AABB box;
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  p.Gather(box, filter, results);
  std::erase_if(results, [point](Collider2D* c) { return !c->fixture_->TestPoint(B(point)); });
  SortTopmostFirst(results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, const QueryFilter& filter) {
  // Kept per thread so that repeated calls reuse the buffer. The pointer is read out at once,
  // before another query can overwrite it.
  static thread_local std::vector<Collider2D*> scratch;
  return OverlapPointAll(point, scratch, filter) > 0 ? scratch.front() : nullptr;
}

int Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results,
                             const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  results.clear();
  b2PolygonShape box;
  // SetAsBox takes half extents. Negative sizes count as positive, and a flat one is thickened:
  // size (2, 0) gives 1 and 0.0005.
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, kMinExtent), std::max(std::fabs(size.y) * 0.5f, kMinExtent));
  b2Transform xf(B(center), b2Rot(angle * kDeg2Rad));
  b2AABB aabb;
  // A turned box has larger bounds than its own area (a 2 by 2 box at 45 degrees spans about
  // 2.83), so the exact test below drops colliders that only meet the corners.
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
  // The corners may come in any order: (3, 1) and (1, 5) give lo (1, 1) and hi (3, 5), so a box
  // centred at (2, 3) of size (2, 4).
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
  // A zero or negative radius becomes the minimum extent, so the query acts almost like a point
  // test.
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
    // Hit fractions lie between 0 and 1, so starting at 2 lets the first accepted hit win.
    float fraction = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float frac) override {
      Collider2D* c = ColliderOf(f);
      // -1 tells Box2D to ignore this fixture and go on with the ray unclipped.
      if (!self->Accepts(*c, *filter)) return -1;
      if (frac < fraction) {
        fraction = frac;
        hit.collider = c;
        hit.point = W(point);
        hit.normal = W(normal);
      }
      // Clips the ray to this hit, so farther fixtures are skipped. Box2D reports hits in no set
      // order, hence the comparison above.
      return frac;
    }
  } closest;
  closest.self = this;
  closest.filter = &filter;
  // Box2D asserts on a ray of zero length, so segments shorter than about 1e-6 hit nothing.
  if ((to - from).sqrMagnitude() < 1e-12f) return {};
  world_->RayCast(&closest, B(from), B(to));
  // The fraction is relative to the segment: 0.25 of a segment 10 long is a distance of 2.5.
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
  // Box2D's ray cast misses a shape that contains the ray's start, so colliders around the origin
  // are looked up first.
  p.Gather(box, filter, inside);
  std::erase_if(inside, [origin](Collider2D* c) { return !c->fixture_->TestPoint(B(origin)); });
  if (!inside.empty()) {
    SortTopmostFirst(inside);
    // There is no surface crossing here, so the normal simply faces back along the ray.
    return {inside.front(), origin, -dir, 0};
  }
  if (dir == Vector2{}) return {};
  // A negative distance becomes 0, which SegmentCast answers with no hit.
  float reach = std::isfinite(distance) ? std::max(distance, 0.f) : kFarAway;
  return p.SegmentCast(origin, origin + dir * reach, filter);
}

// Walks every registered collider, as the world's tree knows nothing of z. Depth comes from the
// transform but the outline from the fixture, which is why moved transforms are synced first.
RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, const QueryFilter& filter) {
  Physics2D& p = current();
  if (p.autoSyncTransforms) p.SyncNow();
  RaycastHit2D best;
  // Such a ray runs parallel to the collider planes, and the division below would blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return best;
  float bestT = std::numeric_limits<float>::infinity();
  uint32_t bestSerial = 0;
  for (Collider2D* c : p.colliders_) {
    if (!p.Accepts(*c, filter)) continue;
    float z = c->transform()->position().z;
    // Solves for the plane's depth: from z -10 with direction z 0.8, a collider at z 0 gives t
    // 12.5. It is a world distance only when the direction has unit length.
    float t = (z - ray.origin.z) / ray.direction.z;
    // Planes behind the origin or beyond the best hit are dropped before the costlier shape test.
    // At equal t the higher serial wins, matching SortTopmostFirst.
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
