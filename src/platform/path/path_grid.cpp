/*
 * Gathers the scene's colliders as obstacle shapes and keeps the grid scanned from them. Scan
 * re-lays the grid if its layout fields changed and then rebuilds the cells; graph and FindPath
 * run it on first use, after which a rescan happens only when Scan is called.
 */
#include "platform/path/path_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace ws {

void ColliderObstacles::CollectObstacles(Rect area, std::vector<ObstacleShape>& out) {
  const Vector2 lo{area.x, area.y}, hi{area.xMax(), area.yMax()};
  found_.clear();
  if (layers != 0) Physics2D::OverlapAreaAll(lo, hi, found_, QueryFilter{layers, includeTriggers, {}});
  if (!tag.empty()) {
    Physics2D::OverlapAreaAll(lo, hi, tagged_, QueryFilter{~0u, includeTriggers, tag});
    found_.insert(found_.end(), tagged_.begin(), tagged_.end());
    // A collider can match both the layers and the tag; sorting puts its two entries side by side
    // so that unique drops one.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }
  for (Collider2D* c : found_) {
    const ColliderShape shape = c->Shape();
    const Vector3 p = c->transform()->position();
    const float angle = c->transform()->eulerZ();
    const float cs = std::cos(angle * kDeg2Rad), sn = std::sin(angle * kDeg2Rad);
    // The shape's centre is unrotated, so it is turned by the object's angle before the position
    // is added: an offset of (1, 0) at 90 degrees lands at p + (0, 1).
    const Vector2 center{p.x + shape.center.x * cs - shape.center.y * sn, p.y + shape.center.x * sn + shape.center.y * cs};
    out.push_back(shape.type == ColliderShape::Type::Circle ? ObstacleShape::Circle(center, shape.radius)
                                                            : ObstacleShape::Box(center, shape.halfSize, angle));
  }
}

void PathGrid::Scan() {
  if (!scanned_ || graph_.width() != width || graph_.height() != height || graph_.cellSize() != cellSize ||
      !(graph_.center() == center))
    graph_.Reset(width, height, cellSize, center);
  // Set before the obstacles are read, so a source that calls graph() meanwhile does not start
  // another scan.
  scanned_ = true;
  ScanObstacles();
}

void PathGrid::ScanObstacles() {
  if (obstacleSource) {
    graph_.Scan(*obstacleSource, clearance);
    return;
  }
  colliders_.layers = obstacleLayers;
  colliders_.tag = obstacleTag;
  colliders_.includeTriggers = obstacleTriggers;
  graph_.Scan(colliders_, clearance);
}

GridGraph& PathGrid::graph() {
  if (!scanned_) Scan();
  return graph_;
}

PathStatus PathGrid::FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& waypoints) {
  if (!scanned_) Scan();
  return search_.FindPath(from, to, waypoints);
}

}  // namespace ws
