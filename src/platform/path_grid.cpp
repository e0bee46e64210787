/*
 * Lays out the walkable grid, scans it on first use and searches it for paths. Obstacles come from
 * obstacleSource alone; when it is null the scan gets an empty list, which leaves every cell
 * walkable.
 */
#include "platform/path_grid.h"

#include <span>

namespace ws {

void PathGrid::Scan() {
  if (!scanned_ || graph_.width() != width || graph_.height() != height || graph_.cellSize() != cellSize ||
      !(graph_.center() == center))
    graph_.Reset(width, height, cellSize, center);
  scanned_ = true;
  ScanObstacles();
}

void PathGrid::ScanObstacles() {
  if (obstacleSource) {
    graph_.Scan(*obstacleSource, clearance);
    return;
  }
  graph_.Scan(std::span<const ObstacleShape>{}, clearance);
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
