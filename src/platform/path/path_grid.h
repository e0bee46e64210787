// PathGrid: the station's walkable grid as a scene component, and the one search its walkers
// share. Game code rescans it with Scan() whenever the layout changes (a decoration bought);
// path agents reach it through PathGrid::Instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/singleton.h"
#include "platform/path/astar.h"
#include "platform/path/grid_graph.h"

namespace ws {

class Collider2D;

/// The scene's 2D colliders as obstacles: those on `layers` (bit n for layer n) and those
/// whose object carries `tag`, each with its shape as its transform places it now.
class ColliderObstacles : public ObstacleSource {
 public:
  uint32_t layers = 0;
  std::string tag;  ///< empty: no tag counts
  bool includeTriggers = true;
  void CollectObstacles(Rect area, std::vector<ObstacleShape>& out) override;

 private:
  std::vector<Collider2D*> found_, tagged_;
};

class PathGrid : public Singleton<PathGrid> {
 public:
  /// Where the grid lies: `width` × `height` cells of `cellSize` world units around `center`.
  Vector2 center;
  int width = 64;
  int height = 64;
  float cellSize = 0.5f;
  /// Colliders on these layers (bit n for layer n) block cells.
  uint32_t obstacleLayers = 0;
  /// Colliders whose object has this tag block cells too; empty for none.
  std::string obstacleTag;
  /// Whether trigger colliders on those layers or with that tag block cells as well.
  bool obstacleTriggers = true;
  /// Room kept free around obstacles, in world units (about a walker's radius).
  float clearance = 0;
  /// Replaces the scene's colliders as the source of obstacles (tools, tests); not owned.
  ObstacleSource* obstacleSource = nullptr;

  /// A full scan: rebuilds every cell from the obstacles now in the scene, taking up any
  /// change of the fields above. Agents re-plan on their next path update.
  void Scan();
  bool scanned() const { return scanned_; }
  /// The grid, scanned on first use.
  GridGraph& graph();
  /// A path on the grid (see AStar::FindPath); scans on first use.
  PathStatus FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& waypoints);
  AStar& search() { return search_; }

 private:
  void ScanObstacles();

  GridGraph graph_;
  AStar search_{graph_};
  ColliderObstacles colliders_;
  bool scanned_ = false;
};

}  // namespace ws
