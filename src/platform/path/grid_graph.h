// GridGraph: a rectangle of the world cut into square cells, each walkable or blocked, with
// the steps between neighbouring cells that a walker may take (8 directions, no cutting of
// a blocked corner). A scan rebuilds the cells from the obstacles that overlap them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/base/math.h"

namespace ws {

struct GridCell {
  int x = 0, y = 0;
  constexpr bool operator==(const GridCell&) const = default;
};

/// An obstacle as a scan sees it, in world units: a box (turned by `angle` degrees about z)
/// or a circle.
struct ObstacleShape {
  enum class Kind : uint8_t { Box, Circle };
  Kind kind = Kind::Box;
  Vector2 center;
  Vector2 halfExtents;  // box
  float angle = 0;      // box, degrees
  float radius = 0;     // circle
  static ObstacleShape Box(Vector2 center, Vector2 halfExtents, float angleDegrees = 0) {
    return {Kind::Box, center, halfExtents, angleDegrees, 0};
  }
  static ObstacleShape Circle(Vector2 center, float radius) { return {Kind::Circle, center, {}, 0, radius}; }
};

/// Where a scan finds its obstacles (the physics colliders of a layer or tag, or a list).
class ObstacleSource {
 public:
  virtual ~ObstacleSource() = default;
  /// Appends the obstacles that may overlap `area` (world units); more is harmless.
  virtual void CollectObstacles(Rect area, std::vector<ObstacleShape>& out) = 0;
};

class GridGraph {
 public:
  /// Steps to the 8 neighbours: 0-3 straight (+x, +y, -x, -y), 4-7 diagonal.
  static constexpr int kDx[8] = {1, 0, -1, 0, 1, -1, -1, 1};
  static constexpr int kDy[8] = {0, 1, 0, -1, 1, 1, -1, -1};
  /// The search keeps cell coordinates in 16 bits.
  static constexpr int kMaxSide = 32767;

  GridGraph() = default;
  /// `width` × `height` cells of `cellSize` world units, centred on `center`; all walkable.
  GridGraph(int width, int height, float cellSize, Vector2 center = {}) { Reset(width, height, cellSize, center); }
  /// Re-lays the grid (all walkable); the version moves on, so agents re-plan.
  void Reset(int width, int height, float cellSize, Vector2 center = {});

  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cellSize_; }
  Vector2 center() const { return center_; }
  int cellCount() const { return width_ * height_; }
  /// The world rectangle the grid covers.
  Rect bounds() const { return {origin_.x, origin_.y, width_ * cellSize_, height_ * cellSize_}; }

  bool Contains(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  int IndexOf(GridCell c) const { return c.y * width_ + c.x; }
  GridCell CellOf(int index) const { return {index % width_, index / width_}; }
  Vector2 CellCenter(GridCell c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cellSize_, origin_.y + (static_cast<float>(c.y) + 0.5f) * cellSize_};
  }
  /// The cell under a world point, clamped to the grid (a point outside maps to the edge).
  GridCell CellAt(Vector2 p) const;
  bool IsInside(Vector2 p) const { return bounds().Contains(p); }

  /// False outside the grid.
  bool IsWalkable(GridCell c) const { return Contains(c) && walkable_[static_cast<size_t>(IndexOf(c))] != 0; }
  bool IsWalkable(int index) const { return walkable_[static_cast<size_t>(index)] != 0; }
  /// Marks one cell (a test or an editor tool); the steps around it follow.
  void SetWalkable(GridCell c, bool walkable);
  /// Bit d is set when the step in direction d (kDx/kDy) is allowed from the cell.
  uint8_t connections(int index) const { return connections_[static_cast<size_t>(index)]; }

  /// Rebuilds every cell: blocked where an obstacle overlaps the cell grown by `clearance`
  /// world units on each side (so walkers keep that much room). Touching is not overlapping.
  void Scan(std::span<const ObstacleShape> obstacles, float clearance = 0);
  void Scan(ObstacleSource& source, float clearance = 0);
  /// Rebuilds with a test per cell (true = blocked), given the cell's world rectangle.
  void Scan(const std::function<bool(Rect cell)>& blocked);

  /// The walkable cell whose centre is nearest to a world point (the point's own cell when it
  /// is walkable); false when no cell is walkable.
  bool NearestWalkable(Vector2 p, GridCell& out) const;
  /// The point of the nearest walkable cell that is closest to `p` (`p` itself when its cell
  /// is walkable and it lies on the grid); false when no cell is walkable.
  bool NearestWalkablePoint(Vector2 p, Vector2& out) const;
  /// Whether the segment a→b crosses walkable cells only; where it passes exactly through a
  /// cell corner, both cells beside the corner must be walkable.
  bool LineOfSight(Vector2 a, Vector2 b) const;

  /// Changes with every scan or cell edit; agents re-plan when it does.
  uint32_t version() const { return version_; }

 private:
  void RebuildConnections();
  void RebuildConnections(int x0, int y0, int x1, int y1);
  void MarkBlocked(const ObstacleShape& s, float clearance);
  bool Walkable(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && walkable_[static_cast<size_t>(y * width_ + x)] != 0;
  }

  int width_ = 0, height_ = 0;
  float cellSize_ = 1;
  Vector2 center_;
  Vector2 origin_;  // lower-left corner
  std::vector<uint8_t> walkable_;
  std::vector<uint8_t> connections_;
  std::vector<uint8_t> blockedRow_;  // reads past the top and bottom edges
  std::vector<ObstacleShape> scratch_;
  uint32_t version_ = 0;
};

}  // namespace ws
